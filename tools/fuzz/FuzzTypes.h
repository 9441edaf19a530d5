/*
 * Declares small types whose members cover scalars, math values, references, templates and nested
 * containers. Everything brings them together: it holds Entry records by value and refers to
 * nodes, a Part, a Thing and templates. RegisterFuzzTypes has to run on a registry before that
 * registry knows these types.
 */
#pragma once
// Classes the fuzzers load content into: a component with a field of every kind, an asset, records.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/AnimationCurve.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/Color.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/reflect/TypeRegistry.h"

namespace fuzz {

enum class Kind { A, B, C };

struct Entry {
  std::string name;
  int amount = 0;
  engine::Vec3 at{0.0f};
  engine::Ref<engine::SceneNode> node;
  std::vector<float> weights;
};

class Thing : public engine::Asset {
 public:
  int weight = 0;
  // A Thing can refer to another Thing, so references can form a chain or a loop.
  engine::Ref<Thing> other;
  engine::TemplateRef<> look;
};

class Part : public engine::Component {
 public:
  int value = 0;
};

class Everything : public engine::Component {
 public:
  bool b = false;
  int i = 0;
  float f = 0.0f;
  std::string s;
  Kind kind = Kind::A;
  engine::Vec2 v2{0.0f};
  engine::Vec3 v3{0.0f};
  engine::Vec4 v4{0.0f};
  // Starts as the identity because an all-zero quaternion is not a rotation.
  engine::Quat q = engine::kIdentityRotation;
  engine::Color color;
  engine::AnimationCurve curve;
  engine::Ref<engine::SceneNode> node;
  engine::Ref<Part> part;
  engine::Ref<Thing> thing;
  engine::TemplateRef<> prefab;
  engine::TemplateRef<Part> partPrefab;
  std::vector<Entry> entries;
  // Rows are separate vectors and may differ in length, as in [[1, 2], [3]].
  std::vector<std::vector<int>> grid;
  Entry entry;
};

struct SaveData {
  std::vector<std::string> productItems;
};

struct Requirements {
  std::vector<Entry> items;
  engine::Ref<Thing> thing;
  engine::Color color;
  engine::AnimationCurve curve;
  engine::Quat q = engine::kIdentityRotation;
  Kind kind = Kind::A;
  bool done = false;
};

void RegisterFuzzTypes(engine::TypeRegistry& types);

}  // namespace fuzz
