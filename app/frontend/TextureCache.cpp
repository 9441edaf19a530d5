/*
 * Turns pixel arrays into GL textures and owns their names until the cache is destroyed. Create
 * fills the three fixed slots, while TextureId paints and uploads a material on its first request
 * and returns an id that Texture maps back to a GL name. Creation, first-time lookups and
 * destruction make GL calls, so they need the context current.
 */
#include "app/frontend/TextureCache.h"

#include <cstdint>

#include "app/frontend/FontAtlas.h"
#include "app/frontend/MaterialTextures.h"
#include "app/frontend/SpriteAtlas.h"

namespace isles {
namespace {

// Image rows arrive top row first; GL's first row is the bottom one, which is what our v-up uvs expect.
std::vector<std::uint8_t> FlipRows(const std::uint8_t* pixels, int width, int height, int channels) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * channels);
  const std::size_t row = static_cast<std::size_t>(width) * channels;
  // With height 3, output row 0 is source row 2 and output row 2 is source row 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels + static_cast<std::size_t>(height - 1 - y) * row, row,
                out.data() + static_cast<std::size_t>(y) * row);
  return out;
}

// Leaves the new texture bound on the active unit, so a first-time TextureId call between draws
// replaces that binding.
GLuint Upload(const std::uint8_t* pixels, int width, int height, int channels, bool repeat, bool mipmaps) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are tightly packed. GL's default alignment of 4 would misread single-channel rows whose
  // width is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::vector<std::uint8_t> flipped = FlipRows(pixels, width, height, channels);
  const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, channels == 1 ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE,
               flipped.data());
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    // GL's default minifying filter expects mipmaps; without this the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return texture;
}

}  // namespace

TextureCache::~TextureCache() {
  for (GLuint t : materials_) glDeleteTextures(1, &t);
  for (GLuint t : {sprites_, font_, white_})
    if (t != 0) glDeleteTextures(1, &t);
}

void TextureCache::Create(const SpriteAtlas& sprites, const FontAtlas& font) {
  sprites_ = Upload(sprites.Pixels().data(), SpriteAtlas::kSize, SpriteAtlas::kSize, 4, false, false);
  if (font.IsLoaded()) {
    font_ = Upload(font.Pixels().data(), FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 1, false, false);
  } else {
    // One zero texel keeps Font() a real texture when no font is loaded.
    const std::uint8_t empty = 0;
    font_ = Upload(&empty, 1, 1, 1, false, false);
  }
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = Upload(white, 1, 1, 4, true, false);
}

int TextureCache::TextureId(std::string_view name) {
  if (name.empty()) return 0;
  if (auto it = ids_.find(name); it != ids_.end()) return it->second;
  const TexturePixels pixels = MaterialTextures::Paint(name);
  materials_.push_back(Upload(pixels.rgba.data(), pixels.width, pixels.height, 4, true, true));
  // Taken after the push, so the first material gets id 1 at index 0 and id 0 stays free.
  const int id = static_cast<int>(materials_.size());
  ids_.emplace(std::string(name), id);
  return id;
}

GLuint TextureCache::Texture(int id) const {
  if (id <= 0 || static_cast<std::size_t>(id) > materials_.size()) return 0;
  return materials_[static_cast<std::size_t>(id - 1)];
}

}  // namespace isles
