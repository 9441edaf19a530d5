#pragma once
// Private to engine/data: builds detached node trees from the node objects of scene and template files.
//
// Two passes, because a field may refer to any node of the file: Build() makes the nodes, components and
// template instances; once the caller has set ReadContext::roots to the file's top-level nodes,
// ReadAllFields() fills every component's fields (and the field overrides of template instances).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/data/ContentJson.h"

namespace engine {
class ClassInfo;
}

namespace engine::data_detail {

class NodeBuilder {
 public:
  explicit NodeBuilder(ReadContext& ctx) : ctx_(ctx) {}

  // Null when the node could not be made (the errors are in the context).
  std::unique_ptr<SceneNode> Build(const Json& json, const std::string& pointer, std::string_view defaultName);
  void ReadAllFields();

 private:
  struct PendingFields {
    Component* component;
    const ClassInfo* info;
    const Json* fields;
    std::string pointer;
  };

  std::unique_ptr<SceneNode> BuildInstance(const Json& json, const std::string& pointer);
  void ReadNodeProperty(SceneNode& node, const std::string& key, const Json& value, const std::string& pointer);
  void ReadTransform(SceneNode& node, const Json& json, const std::string& pointer);
  void AddComponents(SceneNode& node, const Json& list, const std::string& pointer);
  void AddChildren(SceneNode& node, const Json& list, const std::string& pointer);
  void ApplyOverride(SceneNode& instanceRoot, const Json& entry, const std::string& pointer);

  ReadContext& ctx_;
  std::vector<PendingFields> pending_;
};

}  // namespace engine::data_detail
