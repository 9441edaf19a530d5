/*
 * Gives the type registry the string names of the render enums and of the fields of Bounds, then
 * passes it to the material and each component class, which register themselves.
 */
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Render.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& types) {
  // A new PrimitiveMesh value needs a line here as well, because these names are written by hand
  // and not derived from the enum.
  types.EnumType<PrimitiveMesh>("PrimitiveMesh")
      .Value("Box", PrimitiveMesh::Box)
      .Value("Cylinder", PrimitiveMesh::Cylinder)
      .Value("Cone", PrimitiveMesh::Cone)
      .Value("Sphere", PrimitiveMesh::Sphere)
      .Value("Capsule", PrimitiveMesh::Capsule)
      .Value("Plane", PrimitiveMesh::Plane)
      .Value("Quad", PrimitiveMesh::Quad)
      .Value("Custom", PrimitiveMesh::Custom);
  types.EnumType<ParticleEffect::Shape>("ParticleShape")
      .Value("Sphere", ParticleEffect::Shape::Sphere)
      .Value("Hemisphere", ParticleEffect::Shape::Hemisphere)
      .Value("Cone", ParticleEffect::Shape::Cone)
      .Value("Box", ParticleEffect::Shape::Box);
  types.RecordType<Bounds>("Bounds").Field("center", &Bounds::center).Field("extents", &Bounds::extents);

  Material::Register(types);
  MeshRenderer::Register(types);
  ParticleEffect::Register(types);
  Trail::Register(types);
  Silhouette::Register(types);
  SceneryMotion::Register(types);
}

}  // namespace engine
