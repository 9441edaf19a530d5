/*
 * Turns the JSON of nodes into detached SceneNode trees, reporting problems to the context and
 * carrying on where it can. Build recurses through AddChildren for plain nodes and hands objects
 * with a 'template' member to BuildInstance, which clones the resolved template and layers the
 * instance's own members over the copy. Component fields are not read on the way: they are queued
 * in pending_ as raw pointers into the tree and the JSON, and ReadAllFields works off the queue.
 * Both the tree and the parsed document must therefore stay alive until that call.
 */
#include "engine/data/NodeBuilder.h"

#include "engine/data/ResourceCache.h"
#include "engine/data/ValueReader.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::data_detail {
namespace {

// The members that plain nodes and template instances share. ReadNodeProperty must handle each key
// listed here, because it passes over a key it does not know without an error.
bool IsNodeProperty(const std::string& key) {
  return key == "name" || key == "tag" || key == "layer" || key == "active" || key == "transform";
}

}  // namespace

// `defaultName` serves only a plain node without a usable 'name'; an instance starts from what its
// clone carries. Errors inside a node still yield the node, so a non-null result does not mean
// success and the caller has to look at the context as well.
std::unique_ptr<SceneNode> NodeBuilder::Build(const Json& json, const std::string& pointer,
                                              std::string_view defaultName) {
  if (!json.is_object()) {
    ctx_.Error(pointer, std::string("expected a node (an object), got ") + JsonTypeName(json));
    return nullptr;
  }
  // The count goes up for each nested node and must come down again on every way out. It need not
  // start at 0: LoadInto sets it to the depth of the reference that led to this file. A node at
  // exactly kMaxDepth is still accepted.
  if (++ctx_.depth > kMaxDepth) {
    --ctx_.depth;
    ctx_.Error(pointer, TooDeep(ctx_, "nodes"));
    return nullptr;
  }
  std::unique_ptr<SceneNode> node;
  // The mere presence of 'template' decides the kind of node, wherever it stands among the
  // members. Without it, 'overrides' ends up as an unknown member below.
  if (json.contains("template")) {
    node = BuildInstance(json, pointer);
  } else {
    node = SceneNode::CreateDetached(std::string(defaultName));
    for (auto it = json.begin(); it != json.end(); ++it) {
      const std::string& key = it.key();
      const std::string at = Child(pointer, key);
      if (IsNodeProperty(key)) {
        ReadNodeProperty(*node, key, it.value(), at);
      } else if (key == "components") {
        AddComponents(*node, it.value(), at);
      } else if (key == "children") {
        AddChildren(*node, it.value(), at);
      } else {
        ctx_.Error(at, "unknown member '" + key +
                           "' of a node (expected name, tag, layer, active, transform, components, children, "
                           "or template with overrides)");
      }
    }
  }
  --ctx_.depth;
  return node;
}

std::unique_ptr<SceneNode> NodeBuilder::BuildInstance(const Json& json, const std::string& pointer) {
  // The const operator[] must not be used with a missing key; Build has checked that 'template' is
  // there.
  const Json& path = json["template"];
  const std::string templatePointer = Child(pointer, "template");
  if (!path.is_string()) {
    ctx_.Error(templatePointer, std::string("expected a template's resource path, got ") + JsonTypeName(path));
    return nullptr;
  }
  if (ctx_.cache == nullptr) {
    ctx_.Error(templatePointer, "templates cannot be loaded here");
    return nullptr;
  }
  const ClassInfo& templateClass = *ctx_.registry->Find<Template>();
  // `true` asks for a fully loaded template, so one that is still being loaded further up comes
  // back as an error and not as a half-built tree to clone.
  ResourceCache::Outcome outcome =
      ctx_.cache->Resolve(path.get<std::string>(), templateClass, *ctx_.result, true, ctx_.depth);
  // If the template's file was malformed, Resolve has already put its errors into ctx_.result;
  // this one adds the place that refers to it.
  if (outcome.object == nullptr) {
    ctx_.Error(templatePointer, outcome.message);
    return nullptr;
  }
  // The cast holds because Resolve has checked the object against templateClass. Working on a
  // clone keeps this instance's changes out of the cached template.
  std::unique_ptr<SceneNode> node = CloneDetached(static_cast<Template*>(outcome.object)->GetRoot(), *ctx_.registry);
  const Json* overrides = nullptr;
  std::string overridesPointer;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    const std::string at = Child(pointer, key);
    if (key == "template") continue;
    if (IsNodeProperty(key)) {
      ReadNodeProperty(*node, key, it.value(), at);
    } else if (key == "components") {
      AddComponents(*node, it.value(), at);
    } else if (key == "children") {
      AddChildren(*node, it.value(), at);
    } else if (key == "overrides") {
      overrides = &it.value();
      overridesPointer = at;
    } else {
      ctx_.Error(at, "unknown member '" + key +
                         "' of a template instance (expected template, name, tag, layer, active, transform, "
                         "overrides, components, children)");
    }
  }
  // Overrides wait for the end of the loop, so their place among the members does not matter. They
  // work on the clone with this instance's own components and children already added.
  if (overrides != nullptr) {
    if (!overrides->is_array()) {
      ctx_.Error(overridesPointer, std::string("expected an array of overrides, got ") + JsonTypeName(*overrides));
    } else {
      // Entries run in array order, so when two of them set the same layer on one node, the later
      // one wins.
      for (std::size_t i = 0; i < overrides->size(); ++i) {
        ApplyOverride(*node, (*overrides)[i], Child(overridesPointer, i));
      }
    }
  }
  return node;
}

// Sets one property if its JSON has the right type; otherwise reports it and leaves the old value,
// which for an instance is the template's. ApplyOverride comes through here too, but does not
// accept 'name'.
void NodeBuilder::ReadNodeProperty(SceneNode& node, const std::string& key, const Json& value,
                                   const std::string& pointer) {
  if (key == "name" || key == "tag") {
    if (!value.is_string()) {
      ctx_.Error(pointer, "expected a string for the node's " + key + ", got " + JsonTypeName(value));
    } else if (key == "name") {
      node.SetName(value.get<std::string>());
    } else {
      node.SetTag(value.get<std::string>());
    }
  } else if (key == "layer") {
    // The type test comes first because get throws on a string or an object. Integers only: 3.0 is
    // refused. An unsigned number beyond the int64 range turns negative in the conversion and so
    // fails the lower bound.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 31) {
      ctx_.Error(pointer, "expected a layer number 0 to 31, got " +
                              (value.is_number() ? value.dump() : std::string(JsonTypeName(value))));
    } else {
      node.SetLayer(static_cast<int>(value.get<std::int64_t>()));
    }
  } else if (key == "active") {
    if (!value.is_boolean()) {
      ctx_.Error(pointer,
                 std::string("expected true or false for the node's active flag, got ") + JsonTypeName(value));
    } else {
      node.SetActive(value.get<bool>());
    }
  } else if (key == "transform") {
    ReadTransform(node, value, pointer);
  }
}

// Each part is read into a local copy of the current value and stored only if ReadValue succeeds,
// so a missing or faulty part leaves the node as it was, and the other parts are still read.
void NodeBuilder::ReadTransform(SceneNode& node, const Json& json, const std::string& pointer) {
  if (!json.is_object()) {
    ctx_.Error(pointer, std::string("expected an object with position, rotation, scale, got ") + JsonTypeName(json));
    return;
  }
  TypeRegistry& types = *ctx_.registry;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    const std::string at = Child(pointer, key);
    if (key == "position") {
      Vec3 p = node.GetLocalPosition();
      if (ReadValue(ctx_, types.TypeOf<Vec3>(), &p, it.value(), at)) node.SetLocalPosition(p);
    } else if (key == "rotation") {
      Quat q = node.GetLocalRotation();
      if (ReadValue(ctx_, types.TypeOf<Quat>(), &q, it.value(), at)) node.SetLocalRotation(q);
    } else if (key == "scale") {
      Vec3 s = node.GetLocalScale();
      // One number stands for a uniform scale: 2 is stored as Vec3(2).
      if (it.value().is_number()) {
        float uniform = 1.0f;
        if (ReadValue(ctx_, types.TypeOf<float>(), &uniform, it.value(), at)) node.SetLocalScale(Vec3(uniform));
      } else if (ReadValue(ctx_, types.TypeOf<Vec3>(), &s, it.value(), at)) {
        node.SetLocalScale(s);
      }
    } else {
      ctx_.Error(at, "unknown member '" + key + "' of a transform (expected position, rotation, scale)");
    }
  }
}

// Adds the components in list order and queues their fields. A faulty entry is reported and
// skipped, so the errors of later entries show up in the same run.
void NodeBuilder::AddComponents(SceneNode& node, const Json& list, const std::string& pointer) {
  if (!list.is_array()) {
    ctx_.Error(pointer, std::string("expected an array of components, got ") + JsonTypeName(list));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    const std::string at = Child(pointer, i);
    if (!entry.is_object()) {
      ctx_.Error(at,
                 std::string("expected a component (an object with type and fields), got ") + JsonTypeName(entry));
      continue;
    }
    const auto type = entry.find("type");
    // get_ref below throws for anything but a string, so a missing and a wrongly typed 'type' must
    // both stop here.
    if (type == entry.end() || !type->is_string()) {
      ctx_.Error(Child(at, "type"), "expected the component's class name as a string in 'type'");
      continue;
    }
    const std::string& className = type->get_ref<const std::string&>();
    const ClassInfo* info = ctx_.registry->FindClass(className);
    if (info == nullptr) {
      ctx_.Error(Child(at, "type"), "unknown component class '" + className + "'");
      continue;
    }
    // The registry also finds classes of other kinds, such as assets, so the kind has to be
    // checked before AddTo.
    if (info->Kind() != ClassKind::Component) {
      ctx_.Error(Child(at, "type"), "'" + className + "' is not a component class");
      continue;
    }
    if (!info->CanCreate()) {
      ctx_.Error(Child(at, "type"), "component class '" + className + "' cannot be created (it is abstract)");
      continue;
    }
    // The members are gathered before the component is made, so their order does not matter. A bad
    // 'enabled' or an unknown member is an error, yet the component is still added.
    bool enabled = true;
    const Json* fields = nullptr;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      if (it.key() == "type") continue;
      if (it.key() == "enabled") {
        if (it.value().is_boolean()) {
          enabled = it.value().get<bool>();
        } else {
          ctx_.Error(Child(at, "enabled"), std::string("expected true or false, got ") + JsonTypeName(it.value()));
        }
      } else if (it.key() == "fields") {
        fields = &it.value();
      } else {
        ctx_.Error(Child(at, it.key()),
                   "unknown member '" + it.key() + "' of a component (expected type, enabled, fields)");
      }
    }
    Component& component = info->AddTo(node);
    component.SetEnabled(enabled);
    // The JSON type of 'fields' is not checked here, only passed on to ReadObjectFields. A
    // component without 'fields' is not queued and keeps the values it was made with.
    if (fields != nullptr) pending_.push_back(PendingFields{&component, info, fields, Child(at, "fields")});
  }
}

void NodeBuilder::AddChildren(SceneNode& node, const Json& list, const std::string& pointer) {
  if (!list.is_array()) {
    ctx_.Error(pointer, std::string("expected an array of child nodes, got ") + JsonTypeName(list));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    // A child that could not be made is left out and the rest still follow. Pointers use the index
    // in the JSON array, so /children/2 means the third entry even if an earlier one was dropped.
    if (auto child = Build(list[i], Child(pointer, i), "Node")) node.AddChild(std::move(child));
  }
}

// Changes one node of an instance: node properties are set at once, while fields are queued for
// one of its components. An early return keeps what was set before it, but the reported error
// still makes the load fail.
void NodeBuilder::ApplyOverride(SceneNode& instanceRoot, const Json& entry, const std::string& pointer) {
  if (!entry.is_object()) {
    ctx_.Error(pointer, std::string("expected an override (an object with node, component, fields), got ") +
                            JsonTypeName(entry));
    return;
  }
  SceneNode* node = &instanceRoot;
  if (auto path = entry.find("node"); path != entry.end()) {
    if (!path->is_string()) {
      ctx_.Error(Child(pointer, "node"), "expected a node path inside the instance, like Child/Grandchild");
      return;
    }
    const std::string& p = path->get_ref<const std::string&>();
    // A missing or empty path means the instance's root itself.
    if (!p.empty()) node = instanceRoot.FindChild(p);
    if (node == nullptr) {
      ctx_.Error(Child(pointer, "node"), "the template has no node '" + p + "' (paths are relative to its root)");
      return;
    }
  }
  const ClassInfo* componentClass = nullptr;
  int index = 0;
  const Json* fields = nullptr;
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    const std::string at = Child(pointer, key);
    if (key == "node") continue;
    if (key == "component") {
      // The order of the tests matters: get needs a string, and Kind needs a class that was found.
      // CanCreate is not asked, unlike in AddComponents, because nothing is created here.
      if (!it.value().is_string() ||
          (componentClass = ctx_.registry->FindClass(it.value().get<std::string>())) == nullptr ||
          componentClass->Kind() != ClassKind::Component) {
        ctx_.Error(at, "expected the name of a component class");
        return;
      }
    } else if (key == "index") {
      if (!it.value().is_number_unsigned()) {
        ctx_.Error(at, "expected a component index (0 for the first of that class)");
        return;
      }
      // The cap of 1 << 20 (1048576) keeps the cast to int in range: 5000000000 becomes 1048576,
      // which is then reported like any other index that is too high.
      index = static_cast<int>(std::min<std::uint64_t>(it.value().get<std::uint64_t>(), 1u << 20));
    } else if (key == "fields") {
      fields = &it.value();
    } else if (key == "tag" || key == "layer" || key == "active" || key == "transform") {
      ReadNodeProperty(*node, key, it.value(), at);
    } else {
      ctx_.Error(at,
                 "unknown member '" + key +
                     "' of an override (expected node, component, index, fields, tag, layer, active, transform)");
    }
  }
  // Node properties were set in the loop, so an override without fields is finished here.
  if (fields == nullptr) return;
  if (componentClass == nullptr) {
    ctx_.Error(pointer, "an override with fields names its component class in 'component'");
    return;
  }
  // Only components that cast to the class are counted. Given Light, Sound, Light and an index of
  // 1 for Light, the first Light raises `seen` to 1, Sound is passed over, and the third component
  // is taken.
  int seen = 0;
  for (std::size_t i = 0; i < node->GetComponentCount(); ++i) {
    Component& c = node->GetComponentAt(i);
    if (componentClass->Cast(c) == nullptr) continue;
    if (seen++ == index) {
      // The class comes from the component itself and not from the entry, so its fields are looked
      // up in the class it really has.
      pending_.push_back(PendingFields{&c, ctx_.registry->ClassOf(c), fields, Child(pointer, "fields")});
      return;
    }
  }
  ctx_.Error(Child(pointer, "component"),
             "node '" + node->GetName() + "' of the instance has no " +
                 (index > 0 ? "component #" + std::to_string(index) + " of class " : "") + componentClass->Name());
}

// Works in queue order. Clones already carry their template's field values, because a template is
// loaded in full before it is cloned, so override fields are read over those. Clearing the queue
// drops the borrowed pointers and makes a second call do nothing.
void NodeBuilder::ReadAllFields() {
  for (const PendingFields& p : pending_) ReadObjectFields(ctx_, *p.info, *p.component, *p.fields, p.pointer);
  pending_.clear();
}

}  // namespace engine::data_detail
