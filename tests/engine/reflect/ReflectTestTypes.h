#pragma once
// Small classes registered for the reflection tests (RegisterReflectTestTypes).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/reflect/TypeRegistry.h"

namespace reflecttest {

class Mover : public engine::Component {
 public:
  float speed = 4.0f;
  int level = 0;
  bool running = false;
  std::string label = "mover";
  int resets = 0;

  void SetSpeed(int newLevel) {
    level = newLevel;
    speed = 4.0f + static_cast<float>(newLevel);
  }
  virtual void Reset() { ++resets; }
  void Follow(Mover& leader) { followed = &leader; }
  Mover* followed = nullptr;
  int Secret() const { return secret_; }
  void SetSecret(int value) { secret_ = value; }

  static void Register(engine::TypeRegistry& types);

 private:
  int secret_ = 7;
};

// Carries the configurable mark.
class PlayerMover : public Mover {
 public:
  engine::Vec3 heading{0, 0, 1};
  int playerResets = 0;
  int updates = 0;

  void Reset() override { ++playerResets; }
  void Update() override { ++updates; }

  static void Register(engine::TypeRegistry& types);
};

// Derives from a marked class without a mark of its own.
class RunnerMover : public PlayerMover {
 public:
  static void Register(engine::TypeRegistry& types);
};

class Shape : public engine::Component {
 public:
  virtual float Area() const = 0;
  static void Register(engine::TypeRegistry& types);
};

// Same field name as Mover, another class.
class Drifter : public engine::Component {
 public:
  float speed = 1.0f;
  static void Register(engine::TypeRegistry& types);
};

struct Waypoint {
  std::string name;
  engine::Ref<engine::SceneNode> node;
  float wait = 0.0f;
};

struct TimedWaypoint : Waypoint {
  float time = 0.0f;
};

// References of every shape, for remapping; counts its own hooks (unregistered, so copies start at 0).
class Linker : public engine::Component {
 public:
  engine::Ref<engine::SceneNode> target;
  engine::Ref<Mover> mover;
  std::vector<engine::Ref<engine::SceneNode>> chain;
  Waypoint point;
  std::vector<TimedWaypoint> points;
  engine::TemplateRef<Mover> prefab;
  int awakes = 0;
  int starts = 0;
  bool targetSetAtAwake = false;

  void Awake() override {
    ++awakes;
    targetSetAtAwake = static_cast<bool>(target);
  }
  void Start() override { ++starts; }

  static void Register(engine::TypeRegistry& types);
};

// Never registered.
class Stranger : public engine::Component {};

void RegisterReflectTestTypes(engine::TypeRegistry& types);

}  // namespace reflecttest
