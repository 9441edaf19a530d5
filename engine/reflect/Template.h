#pragma once
// Template: a detached node tree that is data until it is instantiated. The resource cache (or whoever made
// it) owns the template; the template owns its tree. No hook ever runs on a template's components: they
// only sit there to be copied (see Instantiate.h).
#include <memory>

#include "engine/core/SceneNode.h"
#include "engine/reflect/Asset.h"

namespace engine {

class Template final : public Asset {
 public:
  // `root` must be a detached tree (not in any world).
  explicit Template(std::unique_ptr<SceneNode> root);
  ~Template() override;

  SceneNode& GetRoot() { return *root_; }
  const SceneNode& GetRoot() const { return *root_; }
  // For loaders: the template object exists (and can be referred to) before its tree is built.
  void ReplaceRoot(std::unique_ptr<SceneNode> root);

 private:
  std::unique_ptr<SceneNode> root_;
};

}  // namespace engine
