/*
 * Clones node subtrees and places the copies in the current world. Cloner works in two passes:
 * Copy duplicates nodes and components while recording which original became which copy, then
 * RemapAll redirects references that point into the source subtree. The Instantiate overloads set
 * the root's placement on the still detached copy and attach it last, so hooks that run on
 * attaching see final fields, references and pose.
 */
#include "engine/reflect/Instantiate.h"

#include <string>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

using CloneMap = std::unordered_map<ObjectId, Object*>;

// Serves one clone operation: `map` leads from an original's id to its copy, for nodes and
// components alike, and `copies` lists the components RemapAll must visit. The raw pointers stay
// valid only while the copied tree lives.
struct Cloner {
  const TypeRegistry& registry;
  CloneMap map;
  std::vector<Component*> copies;

  std::unique_ptr<SceneNode> Copy(const SceneNode& source) {
    auto node = SceneNode::CreateDetached(source.GetName());
    node->SetTag(source.GetTag());
    node->SetLayer(source.GetLayer());
    node->SetActive(source.IsActiveSelf());
    node->SetLocalPosition(source.GetLocalPosition());
    node->SetLocalRotation(source.GetLocalRotation());
    node->SetLocalScale(source.GetLocalScale());
    map.emplace(source.GetObjectId(), node.get());
    for (std::size_t i = 0; i < source.GetComponentCount(); ++i) {
      const Component& original = source.GetComponentAt(i);
      // Skipped components get no map entry, so references to them are not remapped.
      if (original.IsDestroyRequested()) continue;
      const ClassInfo* info = registry.ClassOf(original);
      if (info == nullptr || !info->CanCreate()) {
        Log::Error("reflect", "Instantiate: a component on '" + source.GetName() +
                                  "' is of a class that is not registered (or cannot be created)");
        ENGINE_ASSERT(false, "Instantiate needs every component class registered");
      }
      std::unique_ptr<Component> copy = info->CreateComponent();
      copy->SetEnabled(original.IsEnabled());
      // References copied here still point at the originals. They cannot be redirected yet, since
      // their targets may sit in a part of the tree that is copied later.
      for (const FieldInfo* field : info->Fields()) field->CopyValue(*copy, original);
      Component& attached = node->AttachComponent(std::move(copy), info->Hooks());
      map.emplace(original.GetObjectId(), &attached);
      copies.push_back(&attached);
    }
    for (std::size_t i = 0; i < source.GetChildCount(); ++i) {
      const SceneNode& child = source.GetChild(i);
      if (!child.IsDestroyRequested()) node->AddChild(Copy(child));
    }
    return node;
  }

  // Follows the shape of the type down to single references: lists by element, records by field. A
  // target without a map entry lies outside the copied subtree and keeps its reference.
  void Remap(const ValueType& type, void* value) const {
    switch (type.Kind()) {
      case FieldKind::NodeRef:
      case FieldKind::ComponentRef:
        if (Object* target = type.GetObject(value)) {
          auto it = map.find(target->GetObjectId());
          if (it != map.end()) type.SetObject(value, it->second);
        }
        break;
      case FieldKind::List:
        for (std::size_t i = 0, n = type.ListSize(value); i < n; ++i) Remap(*type.Element(), type.ListAt(value, i));
        break;
      case FieldKind::Record: {
        const ClassInfo& record = *type.Class();
        for (const FieldInfo* field : record.Fields()) {
          // Spares fields that cannot contain a reference, which also avoids needless setter calls
          // on accessor fields.
          if (!field->Type().HoldsSceneRefs()) continue;
          field->Modify(value, record, [&](void* member) {
            Remap(field->Type(), member);
            // True makes an accessor field write the changed value back through its setter; false
            // would lose the remapping.
            return true;
          });
        }
        break;
      }
      default: break;
    }
  }

  void RemapAll() const {
    for (Component* copy : copies) {
      const ClassInfo& info = *registry.ClassOf(*copy);
      for (const FieldInfo* field : info.Fields()) {
        if (!field->Type().HoldsSceneRefs()) continue;
        field->Modify(*copy, [&](void* value) {
          Remap(field->Type(), value);
          return true;
        });
      }
    }
  }
};

World& CurrentWorld() {
  World* world = World::Current();
  ENGINE_ASSERT(world != nullptr, "Instantiate needs a current world");
  return *world;
}

void PlaceAt(SceneNode& copy, SceneNode* parent, const Vec3& position, const Quat& rotation) {
  if (parent != nullptr) {
    copy.SetLocalPosition(parent->InverseTransformPoint(position));
    // Removes the parent's rotation from the wanted world rotation: with the parent turned 90
    // degrees and 120 wanted about the same axis, the local rotation is 30.
    copy.SetLocalRotation(glm::inverse(parent->GetRotation()) * rotation);
  } else {
    copy.SetLocalPosition(position);
    copy.SetLocalRotation(rotation);
  }
}

}  // namespace

std::unique_ptr<SceneNode> CloneDetached(const SceneNode& source, const TypeRegistry& registry) {
  Cloner cloner{registry, {}, {}};
  std::unique_ptr<SceneNode> copy = cloner.Copy(source);
  // Needs the complete map, so it runs after the whole subtree is copied.
  cloner.RemapAll();
  return copy;
}

SceneNode& Instantiate(const Template& source, SceneNode* parent) { return Instantiate(source.GetRoot(), parent); }

SceneNode& Instantiate(const Template& source, const Vec3& position, const Quat& rotation, SceneNode* parent) {
  return Instantiate(source.GetRoot(), position, rotation, parent);
}

SceneNode& Instantiate(const SceneNode& source, SceneNode* parent) {
  World& world = CurrentWorld();
  std::unique_ptr<SceneNode> copy = CloneDetached(source, TypeRegistry::Global());
  // A scene root has no parent to add to its local values, so the source's world pose is written
  // into them. A source at local x = 1 under an unrotated, unscaled parent at x = 4 becomes a root
  // at x = 5.
  if (parent == nullptr && source.GetParent() != nullptr) {
    copy->SetLocalPosition(source.GetPosition());
    copy->SetLocalRotation(source.GetRotation());
    copy->SetLocalScale(source.GetLossyScale());
  }
  return world.Attach(std::move(copy), parent);
}

SceneNode& Instantiate(const SceneNode& source, const Vec3& position, const Quat& rotation, SceneNode* parent) {
  World& world = CurrentWorld();
  std::unique_ptr<SceneNode> copy = CloneDetached(source, TypeRegistry::Global());
  PlaceAt(*copy, parent, position, rotation);
  return world.Attach(std::move(copy), parent);
}

namespace reflect_detail {
// Finds the copy by position, relying on Copy attaching components in source order. `source` must
// sit on `sourceRoot` itself.
Component& Counterpart(const SceneNode& sourceRoot, const Component& source, SceneNode& copyRoot) {
  std::size_t index = 0;
  for (std::size_t i = 0; i < sourceRoot.GetComponentCount(); ++i) {
    const Component& c = sourceRoot.GetComponentAt(i);
    if (&c == &source) break;
    // Copy leaves out components awaiting destruction, so they must not count: with A, a dying B
    // and C, the source C at 2 matches index 1 in the copy.
    if (!c.IsDestroyRequested()) ++index;
  }
  ENGINE_ASSERT(index < copyRoot.GetComponentCount(), "the copy lost a component");
  return copyRoot.GetComponentAt(index);
}
}  // namespace reflect_detail

}  // namespace engine
