#pragma once
// TextureCache: the GL textures the renderer samples — the sprite atlas, the font's distance field, and the
// material textures, painted (MaterialTextures) and uploaded the first time a name is drawn, then kept for
// the life of the GL context. Texture id 0 is "untextured"; ids from TextureId() index the cache.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/frontend/DrawBatches.h"
#include "app/frontend/Gl.h"

namespace isles {

class FontAtlas;
class SpriteAtlas;

class TextureCache final : public TextureIds {
 public:
  TextureCache() = default;
  ~TextureCache() override;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  void Create(const SpriteAtlas& sprites, const FontAtlas& font);

  int TextureId(std::string_view name) override;
  GLuint Texture(int id) const;  // 0 for id 0 or unknown ids
  GLuint Sprites() const { return sprites_; }
  GLuint Font() const { return font_; }
  GLuint White() const { return white_; }

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  GLuint sprites_ = 0, font_ = 0, white_ = 0;
  std::vector<GLuint> materials_;  // id - 1
  std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids_;
};

}  // namespace isles
