#pragma once
// MeshRenderer: draws a mesh (a built-in primitive or a named mesh asset) with one material per sub-mesh.
// Enabled renderers on active nodes are listed in the world's RenderWorld for the front end.
//
// `sharedMaterials` may name assets other renderers use too. GetMaterial()/GetMaterials() hand out this
// renderer's own copies, made on first use and owned by the renderer (they go with it), so changing them
// changes this renderer only. A renderer without materials is drawn with a default white one.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

class RenderWorld;
class TypeRegistry;

class MeshRenderer : public Component {
 public:
  static void Register(TypeRegistry& types);

  PrimitiveMesh mesh = PrimitiveMesh::Box;
  std::string meshName;  // the mesh asset, for PrimitiveMesh::Custom
  Bounds customBounds;   // local bounds of a Custom mesh
  std::vector<Ref<Material>> sharedMaterials;

  ~MeshRenderer() override;

  // This renderer's own copy of its first material (made from a default material when it has none).
  Material& GetMaterial();
  // This renderer's own copies of all its materials, in sub-mesh order.
  const std::vector<Ref<Material>>& GetMaterials();

  // The mesh's own box, in the node's local space.
  Bounds GetLocalBounds() const;
  // The axis-aligned box around the local bounds' eight corners in world space.
  Bounds GetWorldBounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  Material& OwnCopy(std::size_t index);

  std::vector<std::unique_ptr<Material>> ownCopies_;
  RenderWorld* registry_ = nullptr;
  std::size_t registryIndex_ = 0;
};

}  // namespace engine
