#pragma once
// ResourceCache: the current world's loaded templates and assets, by resource path. A world system, so
// everything loaded goes away when the world ends (after its nodes, so references never dangle mid-frame).
// Resources.h is the usual way in; the cache is for the loader and for tests that provide content in code.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/data/LoadResult.h"
#include "engine/reflect/Asset.h"

namespace engine {

class ClassInfo;
class TypeRegistry;
class World;

class ResourceCache final : public WorldSystem {
 public:
  explicit ResourceCache(World& world);
  ~ResourceCache() override;

  bool RunsAt(FrameStage) const override { return false; }
  void Step(FrameStage, float) override {}

  // The object at `path` if it is an `expected` (Template, Asset or an asset class): cached, or loaded now
  // with everything it references. Null when missing (result says so) or malformed (result lists why).
  Asset* Load(std::string_view path, const ClassInfo& expected, LoadResult& result);
  bool Exists(std::string_view path) const;
  // The JSON text at `path`: provided in code, else the file's; nullopt when there is neither.
  std::optional<std::string> ReadText(std::string_view path) const;

  // Content given in code (tests): a JSON text served instead of a file, or a ready object.
  void ProvideText(std::string path, std::string json);
  Asset& Provide(std::string path, std::unique_ptr<Asset> asset);

  // For the loader. `complete`: the object must be fully loaded (a template about to be copied), so a
  // resource that is still being loaded further up (a template containing itself) is an error. `depth`: how
  // deeply nested the reference sits, counted across the files being loaded, so that a long chain of
  // templates each holding the next is stopped by the same nesting limit as one deep file.
  struct Outcome {
    Asset* object = nullptr;
    std::string message;  // why there is no object, for the referring file's error
  };
  Outcome Resolve(std::string_view path, const ClassInfo& expected, LoadResult& result, bool complete,
                  int depth = 0);
  // The resources being loaded right now, outermost first, for an error at the end of a long chain:
  // "templates/A -> templates/B -> ... -> templates/Z (40 files)"; empty when nothing is loading.
  std::string LoadingChain() const;

  TypeRegistry& Registry() const { return *registry_; }

 private:
  struct Entry;
  void LoadInto(Entry& entry, const std::string& path, std::string_view text, LoadResult& result, int depth);

  TypeRegistry* registry_;
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::vector<std::string> loading_;  // outermost first
};

}  // namespace engine
