#pragma once
// ProductDefinitionBase: one product kind, a named data asset. The asset's name ("Log", "Plank", "Stone",
// "Brick", "Money") is the kind's identity: containers persist it and the selling and production code compares
// it. Every definition lies at the root of the resources folder, so it loads by name alone
// (Resources::Load<ProductDefinition>("Log")). The resource cache owns the asset; keep Ref<> to it.
#include <cstdint>
#include <string>

#include "engine/reflect/Asset.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/render/Bounds.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ProductItem;

class ProductDefinitionBase : public engine::Asset {
 public:
  engine::TemplateRef<> productItemPrefab;  // the visual object; carries no ProductItem of its own
  std::string title;
  std::string icon;  // sprite shown on capacity and progress labels
  bool useCustomBounds = false;
  engine::Bounds customBounds;  // extent in the product's own local space
  // Products of this kind Generate has made since the asset loaded (with its world): what a summary of a
  // stretch of play counts as made. Not content and not saved.
  std::uint64_t generatedCount = 0;

  // An instance of the template under `parent` (the template's pose becomes the local pose) with a new
  // ProductItem of this kind. Null when the definition has no template (bad content, logged).
  virtual ProductItem* Generate(engine::SceneNode* parent);
  // Generate for a product brought back from the save: the same item, not counted as made.
  ProductItem* Restore(engine::SceneNode* parent);

  static void Register(engine::TypeRegistry& types);
};

// The concrete asset class named in content.
class ProductDefinition final : public ProductDefinitionBase {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
