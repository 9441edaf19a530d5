/*
 * Writes configured values into component fields that are looked up by name at run time, and
 * drives the time scale. Execute walks a subtree, finds the marked class of each component, lets
 * FirstMatch choose one entry and hands it to Apply, which writes through the class's field
 * descriptions. Until Awake has set Instance, or while the list is empty, Execute does nothing.
 */
#include "config/FieldsConfig.h"

#include <string>

#include "config/MoxaConfigurableAttribute.h"
#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

engine::Ref<FieldsConfig> FieldsConfig::Instance;

namespace {

// Runs during static initialization purely for its side effect: it registers the hook that clears
// Instance, so no world sees the one before it.
[[maybe_unused]] const bool kResetRegistered = [] {
  engine::StaticReset::Register([] { FieldsConfig::Instance.Reset(); });
  return true;
}();

// List order decides between entries that fit the same component. The result points into `fields`,
// so it is valid only while that list is unchanged.
const FieldItemConfig* FirstMatch(const std::vector<FieldItemConfig>& fields, const engine::ClassInfo& type,
                                  const engine::SceneNode& node) {
  for (const FieldItemConfig& entry : fields) {
    if (entry.active && entry.type == type.Name() && entry.checkGameObject(node)) return &entry;
  }
  return nullptr;
}

void Apply(const FieldItemConfig& entry, const engine::ClassInfo& type, engine::Component& component) {
  for (const engine::FieldInfo* field : type.Fields()) {
    if (!field->IsPublic() || field->Name() != entry.field) continue;
    // Set<V> only writes a field of exactly that type, so lists, references and the rest stay untouched.
    switch (field->Kind()) {
      case engine::FieldKind::Float: field->Set(component, entry.floatValue); break;
      case engine::FieldKind::Int: field->Set(component, entry.intValue); break;
      case engine::FieldKind::Bool: field->Set(component, entry.boolValue); break;
      case engine::FieldKind::String: field->Set(component, entry.stringValue); break;
      default: break;
    }
  }
}

}  // namespace

void FieldsConfig::Execute(engine::SceneNode& _root) {
  FieldsConfig* config = Instance.Get();
  if (config == nullptr || config->fields.empty()) return;
  _root.Walk([config](engine::SceneNode& node) {
    for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
      engine::Component& component = node.GetComponentAt(i);
      // A component already due for destruction gets no overrides.
      if (component.IsDestroyRequested()) continue;
      const engine::ClassInfo* type = MoxaConfigurableAttribute::MarkedClassOf(component);
      if (type == nullptr) continue;
      if (const FieldItemConfig* entry = FirstMatch(config->fields, *type, node)) Apply(*entry, *type, component);
    }
  });
}

void FieldsConfig::Awake() { Instance = this; }

// Written again every frame, so a time scale set elsewhere lasts only until the next Update.
void FieldsConfig::Update() { engine::Time::SetTimeScale(gameSpeed); }

void FieldsConfig::Register(engine::TypeRegistry& types) {
  FieldItemConfig::Register(types);
  types.ComponentClass<FieldsConfig>("FieldsConfig")
      .Field("gameSpeed", &FieldsConfig::gameSpeed)
      .Field("fields", &FieldsConfig::fields);
}

}  // namespace isles
