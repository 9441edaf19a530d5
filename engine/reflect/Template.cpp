/*
 * Owns a detached node tree, asserting on construction and on replacement that the root exists, is
 * in no world and has no parent.
 */
#include "engine/reflect/Template.h"

#include "engine/core/Assert.h"

namespace engine {

Template::Template(std::unique_ptr<SceneNode> root) : root_(std::move(root)) {
  ENGINE_ASSERT(root_ != nullptr && !root_->IsInWorld() && root_->GetParent() == nullptr,
                "a template is a detached tree");
}

Template::~Template() = default;

void Template::ReplaceRoot(std::unique_ptr<SceneNode> root) {
  ENGINE_ASSERT(root != nullptr && !root->IsInWorld() && root->GetParent() == nullptr,
                "a template is a detached tree");
  // Destroys the previous tree, so references taken from GetRoot() before this end here.
  root_ = std::move(root);
}

}  // namespace engine
