/*
 * Ties a trail's place in RenderWorld to its enabled state: enabling starts a new clear generation
 * and joins the list, disabling leaves it.
 */
#include "engine/render/Trail.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Trail::~Trail() {
  // RenderWorld holds a raw pointer, which would dangle if a listed trail went away without this.
  // After OnDisable registry_ is null and there is nothing to do.
  if (registry_ != nullptr) registry_->Remove(*this);
}

void Trail::OnEnable() {
  Clear();
  if (World* world = GetWorld()) world->GetSystem<RenderWorld>().Add(*this);
}

void Trail::OnDisable() {
  if (registry_ != nullptr) registry_->Remove(*this);
}

void Trail::Register(TypeRegistry& types) {
  types.ComponentClass<Trail>("Trail")
      .Field("time", &Trail::time)
      .Field("minVertexDistance", &Trail::minVertexDistance)
      .Field("startWidth", &Trail::startWidth)
      .Field("endWidth", &Trail::endWidth)
      .Field("startColor", &Trail::startColor)
      .Field("endColor", &Trail::endColor)
      .Field("emitting", &Trail::emitting)
      .Field("texture", &Trail::texture)
      .Method("Play", &Trail::Play)
      .Method("Stop", &Trail::Stop)
      .Method("Clear", &Trail::Clear);
}

}  // namespace engine
