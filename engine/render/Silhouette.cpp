/*
 * Lists the silhouette in its world's RenderWorld while it is enabled. Remove clears registry_, so
 * disabling it and then destroying it takes it off the list only once.
 */
#include "engine/render/Silhouette.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Silhouette::~Silhouette() {
  if (registry_ != nullptr) registry_->Remove(*this);
}

void Silhouette::OnEnable() {
  if (World* world = GetWorld()) world->GetSystem<RenderWorld>().Add(*this);
}

void Silhouette::OnDisable() {
  if (registry_ != nullptr) registry_->Remove(*this);
}

void Silhouette::Register(TypeRegistry& types) {
  types.ComponentClass<Silhouette>("Silhouette").Field("color", &Silhouette::color);
}

}  // namespace engine
