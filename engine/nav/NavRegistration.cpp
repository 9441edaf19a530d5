/*
 * Describes the navigation components to the type registry by pairing each field or enum value
 * with a name.
 */
#include "engine/nav/Navigation.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void NavigationAgent::Register(TypeRegistry& types) {
  // Only the settings are listed. The system pointer, crowd handle and last sent values stay out
  // because they belong to a running world: OnEnable and Join set them afresh.
  types.ComponentClass<NavigationAgent>("NavigationAgent")
      .Field("speed", &NavigationAgent::speed)
      .Field("acceleration", &NavigationAgent::acceleration)
      .Field("angularSpeed", &NavigationAgent::angularSpeed)
      .Field("radius", &NavigationAgent::radius)
      .Field("height", &NavigationAgent::height)
      .Field("stoppingDistance", &NavigationAgent::stoppingDistance)
      .Field("isStopped", &NavigationAgent::isStopped)
      .Field("updateRotation", &NavigationAgent::updateRotation);
}

void PathCurve::Register(TypeRegistry& types) {
  types.ComponentClass<PathCurve>("PathCurve")
      .Field("points", &PathCurve::points)
      .Field("shape", &PathCurve::shape)
      .Field("samplesPerSegment", &PathCurve::samplesPerSegment);
}

void RegisterNavigationTypes(TypeRegistry& types) {
  // The curve shape is an enum, so its values get names here, ahead of the component whose field
  // uses them.
  types.EnumType<PathCurveShape>("PathCurveShape")
      .Value("Polyline", PathCurveShape::Polyline)
      .Value("CatmullRom", PathCurveShape::CatmullRom);
  NavigationAgent::Register(types);
  PathCurve::Register(types);
}

}  // namespace engine
