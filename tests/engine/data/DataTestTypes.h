/*
 * Declares what the data tests read JSON into: components for scene nodes, an asset loaded by
 * path, and plain records for stored text. Most fields start from a known default, so a test can
 * tell a value that was read from one that was left alone. Crate and HookProbe also record the
 * hooks called on them, which lets a test check that a hook ran, or that it did not.
 */
#pragma once
// Classes registered for the data tests (RegisterDataTestTypes): one component with a field of every type,
// an asset class, small helpers that record their hooks.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AnimationCurve.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/Color.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/reflect/TypeRegistry.h"

namespace datatest {

enum class Mood { Calm, Angry, Sleepy };

struct Stop {
  std::string label;
  float wait = 0.0f;
  engine::Vec3 at{0.0f};
  engine::Ref<engine::SceneNode> marker;
};

class Crate : public engine::Asset {
 public:
  int weight = 0;
  std::string title;
  engine::Ref<Crate> twin;
  engine::TemplateRef<> look;
  // Goes up with each OnLoaded call, so a hook run twice on one asset shows as 2.
  int loadedCalls = 0;
  void OnLoaded() override { ++loadedCalls; }
  // A crate weighs something; a title, if any, is not blank.
  void Validate(engine::ValidationContext& context) override {
    // A weight of 0, the default when a file gives none, passes; -1 is reported.
    if (weight < 0) context.Error("/weight", "expected a weight of 0 or more");
    // An empty title passes. For a title of two spaces the search finds no other character and
    // returns npos, so it is an error; a tab would count as text.
    if (!title.empty() && title.find_first_not_of(' ') == std::string::npos)
      context.Error("/title", "a blank title");
  }
};

class Helper : public engine::Component {
 public:
  int value = 0;
};

// Adds nothing of its own, but it is a Helper too, so lookups by the base class can be tested
// against a derived one.
class Special : public Helper {};

// Act is pure virtual, so no object of this class can be made and content that names it has to be
// refused.
class Abstract : public engine::Component {
 public:
  virtual void Act() = 0;
};

class Sample : public engine::Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  std::string label;
  Mood mood = Mood::Calm;
  engine::Vec2 v2{0.0f};
  engine::Vec3 v3{0.0f};
  engine::Vec4 v4{0.0f};
  engine::Quat turn = engine::kIdentityRotation;
  engine::Quat exact = engine::kIdentityRotation;
  engine::Color color;
  engine::AnimationCurve curve;
  engine::Ref<engine::SceneNode> target;
  engine::Ref<Helper> helper;
  engine::Ref<Crate> crate;
  engine::TemplateRef<> prefab;
  engine::TemplateRef<Helper> helperPrefab;
  std::vector<int> counts;
  std::vector<engine::Vec3> points;
  std::vector<engine::Ref<engine::SceneNode>> nodes;
  std::vector<std::string> names;
  std::vector<Stop> stops;
  Stop stop;

  int Hidden() const { return hidden_; }
  // Being a member, this function may name the private hidden_, which a free function could not.
  static void Register(engine::TypeRegistry& types);

 private:
  int hidden_ = 0;
};

// Records Awake and Start in one shared log, and what it saw of `other` at Awake.
class HookProbe : public engine::Component {
 public:
  engine::Ref<Sample> other;
  // Differs from the default count of 0, so "never looked" and "saw 0" can be told apart.
  int countSeenAtAwake = -1;
  bool otherInWorldAtAwake = false;

  // One log serves all probes, so entries outlive the probes that wrote them until the log is
  // cleared.
  static std::vector<std::string>& Events();
  void Awake() override;
  void Start() override;
};

struct SaveData {
  std::vector<std::string> productItems;
};

struct RequirementItem {
  engine::Ref<Crate> productDefinition;
  int amount = 0;
};

struct RequirementsSaveData {
  std::vector<RequirementItem> items;
};

struct Look {
  engine::Color color;
  engine::AnimationCurve curve;
  Mood mood = Mood::Calm;
  engine::Quat turn = engine::kIdentityRotation;
  std::vector<Stop> stops;
};

void RegisterDataTestTypes(engine::TypeRegistry& types);

}  // namespace datatest
