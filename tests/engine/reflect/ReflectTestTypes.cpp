/*
 * Describes the test classes to a type registry, each through its own static Register function.
 * RegisterReflectTestTypes runs them all, with a base class ahead of the classes that name it in
 * Base.
 */
#include "tests/engine/reflect/ReflectTestTypes.h"

namespace reflecttest {

using engine::Access;

// Registered inside the class because secret_ is private and its member pointer can be formed only
// there. The members resets and followed stay unregistered.
void Mover::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Mover>("Mover")
      .Field("speed", &Mover::speed)
      .Field("level", &Mover::level)
      .Field("running", &Mover::running)
      .Field("label", &Mover::label)
      .Field("secret_", &Mover::secret_, Access::NonPublic)
      .Method("SetSpeed", &Mover::SetSpeed)
      .Method("Reset", &Mover::Reset)
      .Method("Follow", &Mover::Follow);
}

// Only this class calls Configurable; RunnerMover below names it as its base and adds nothing.
void PlayerMover::Register(engine::TypeRegistry& types) {
  types.ComponentClass<PlayerMover>("PlayerMover")
      .Base<Mover>()
      .Configurable()
      .Field("heading", &PlayerMover::heading);
}

void RunnerMover::Register(engine::TypeRegistry& types) {
  types.ComponentClass<RunnerMover>("RunnerMover").Base<PlayerMover>();
}

void Shape::Register(engine::TypeRegistry& types) { types.ComponentClass<Shape>("Shape"); }

void Drifter::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Drifter>("Drifter").Field("speed", &Drifter::speed);
}

// The two record types are described before the component whose point and points fields hold them.
// The hook counters and targetSetAtAwake are left out of the field list.
void Linker::Register(engine::TypeRegistry& types) {
  types.RecordType<Waypoint>("Waypoint")
      .Field("name", &Waypoint::name)
      .Field("node", &Waypoint::node)
      .Field("wait", &Waypoint::wait);
  types.RecordType<TimedWaypoint>("TimedWaypoint").Base<Waypoint>().Field("time", &TimedWaypoint::time);
  types.ComponentClass<Linker>("Linker")
      .Field("target", &Linker::target)
      .Field("mover", &Linker::mover)
      .Field("chain", &Linker::chain)
      .Field("point", &Linker::point)
      .Field("points", &Linker::points)
      .Field("prefab", &Linker::prefab);
}

void RegisterReflectTestTypes(engine::TypeRegistry& types) {
  Mover::Register(types);
  PlayerMover::Register(types);
  RunnerMover::Register(types);
  Shape::Register(types);
  Drifter::Register(types);
  Linker::Register(types);
}

}  // namespace reflecttest
