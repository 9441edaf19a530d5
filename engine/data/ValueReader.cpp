/*
 * Converts between JSON and values in memory whose type is known only through a ValueType.
 * ReadValue switches on the kind of the type and passes the work to one reader per shape; lists
 * and records come back to it for their elements and members, with ctx.depth bounding the nesting.
 * Readers report a problem to ctx with the JSON pointer of the place and return false. ctx.strict
 * decides whether unknown members and references that cannot be looked up here are errors or are
 * passed over. WriteValue goes the other way and walks the types in the same recursive manner.
 */
#include "engine/data/ValueReader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/SceneNode.h"
#include "engine/data/ResourceCache.h"

namespace engine::data_detail {
namespace {

// Counts one level of nesting for as long as it lives. Using a destructor means that each early
// return in ReadValue takes its level off again.
struct DepthGuard {
  explicit DepthGuard(ReadContext& c) : ctx(c) { ++ctx.depth; }
  ~DepthGuard() { --ctx.depth; }
  ReadContext& ctx;
};

void TypeError(ReadContext& ctx, const std::string& pointer, const ValueType& type, const Json& json,
               std::string_view expected) {
  ctx.Error(pointer,
            "expected " + std::string(expected) + " for " + type.Describe() + ", got " + JsonTypeName(json));
}

// The range is checked on the double, since narrowing a value beyond the float range is undefined.
// 1e39 is refused, while 0.1 passes and is rounded to the nearest float.
std::optional<float> AsFloat(const Json& json) {
  if (!json.is_number()) return std::nullopt;
  const double d = json.get<double>();
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

// Accepts whole numbers in either spelling: 3 and 3.0 both give 3, while 3.5 and 3000000000 give
// nothing.
std::optional<int> AsInt(const Json& json) {
  if (json.is_number_integer()) {
    // The unsigned form also counts as an integer, so it is tested first; a huge unsigned number
    // read as int64 would wrap and could slip through the range check.
    if (json.is_number_unsigned()) {
      const auto u = json.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
      return static_cast<int>(u);
    }
    const auto i = json.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
  }
  if (json.is_number_float()) {
    const double d = json.get<double>();
    // A double holds each 32-bit integer exactly, so these bounds are exact and the cast below
    // cannot overflow.
    if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max()) {
      return static_cast<int>(d);
    }
  }
  return std::nullopt;
}

// An array of exactly `n` numbers, or an object whose members are among `names` (missing ones stay).
bool ReadFloats(ReadContext& ctx, const Json& json, const char* const* names, int n, float* out,
                std::string& unknownMember) {
  // A non-empty unknownMember tells the caller that false came from a name it can report, not from
  // a wrong shape or a bad number. On false, `out` may already hold the numbers read before the
  // failure.
  unknownMember.clear();
  if (json.is_array()) {
    if (static_cast<int>(json.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
      auto f = AsFloat(json[static_cast<std::size_t>(i)]);
      if (!f) return false;
      out[i] = *f;
    }
    return true;
  }
  if (json.is_object()) {
    for (auto it = json.begin(); it != json.end(); ++it) {
      int index = -1;
      // Only the first n names count, so a two-component vector does not accept z although the
      // table has it.
      for (int i = 0; i < n; ++i) {
        if (it.key() == names[i]) index = i;
      }
      if (index < 0) {
        if (ctx.strict) {
          unknownMember = it.key();
          return false;
        }
        continue;
      }
      auto f = AsFloat(it.value());
      if (!f) return false;
      out[index] = *f;
    }
    return true;
  }
  return false;
}

constexpr const char* kXyzw[] = {"x", "y", "z", "w"};
constexpr const char* kRgba[] = {"r", "g", "b", "a"};

// `out` points at the x member of the vector, and the components are reached by index from there,
// so they must lie next to each other in x, y, z, w order. n must be 2 to 4, which is also why the
// first two entries of kExpect are empty.
bool ReadVector(ReadContext& ctx, const ValueType& type, float* out, int n, const Json& json,
                const std::string& pointer) {
  std::string unknown;
  if (ReadFloats(ctx, json, kXyzw, n, out, unknown)) return true;
  if (!unknown.empty()) {
    ctx.Error(Child(pointer, unknown), "unknown member '" + unknown + "' of " + type.Describe());
    return false;
  }
  static const char* const kExpect[] = {"", "", "an array of 2 numbers or an object with x, y",
                                        "an array of 3 numbers or an object with x, y, z",
                                        "an array of 4 numbers or an object with x, y, z, w"};
  TypeError(ctx, pointer, type, json, kExpect[n]);
  return false;
}

// The length of the array picks the meaning: [0, 90, 0] is Euler angles in degrees, and [0, 0, 0,
// 1] is the quaternion itself. Both branches fill a local array, so q keeps its value when the
// read fails.
bool ReadQuat(ReadContext& ctx, const ValueType& type, Quat& q, const Json& json, const std::string& pointer) {
  if (json.is_array() && json.size() == 3) {
    float e[3];
    std::string unknown;
    if (ReadFloats(ctx, json, kXyzw, 3, e, unknown)) {
      q = QuatFromEulerDegrees(Vec3(e[0], e[1], e[2]));
      return true;
    }
  } else {
    // Starting from the present components lets an object name just some of them: {"y": 1} leaves
    // x, z and w as they were.
    float c[4] = {q.x, q.y, q.z, q.w};
    std::string unknown;
    if (ReadFloats(ctx, json, kXyzw, 4, c, unknown)) {
      // A quaternion of length zero cannot be normalised and describes no orientation. The test
      // comes after merging with the old components, so it judges the final value.
      if (c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 0) {
        ctx.Error(pointer, "expected a non-zero quaternion for " + type.Describe());
        return false;
      }
      // The constructor takes w first, while the JSON order and `c` have it last.
      q = Quat(c[3], c[0], c[1], c[2]);
      return true;
    }
  }
  TypeError(ctx, pointer, type, json,
            "Euler angles in degrees [x, y, z], a quaternion [x, y, z, w] or an object with x, y, z, w");
  return false;
}

// Takes #RRGGBB or #RRGGBBAA. "#FF8000" has 7 characters, so the loop runs for i = 0, 1 and 2 and
// gives 1, 128/255 (about 0.502) and 0; alpha stays at the 1 it started with. c is assigned only
// after all the pairs have parsed.
bool ParseHexColor(std::string_view text, Color& c) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned value = 0;
    const char* begin = text.data() + 1 + i * 2;
    // from_chars stops quietly at the first character that is not a hex digit, so "1G" would give
    // 1 without an error. Comparing `end` makes sure both characters were used.
    auto [end, err] = std::from_chars(begin, begin + 2, value, 16);
    if (err != std::errc() || end != begin + 2) return false;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  c = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// A string that is not a hex colour falls through to the type error, because ReadFloats refuses
// anything but arrays and objects.
bool ReadColor(ReadContext& ctx, const ValueType& type, Color& c, const Json& json, const std::string& pointer) {
  if (json.is_string() && ParseHexColor(json.get_ref<const std::string&>(), c)) return true;
  float v[4] = {c.r, c.g, c.b, c.a};
  std::string unknown;
  // Three numbers set alpha to 1 whatever it was before, while an object without "a" keeps the
  // present alpha.
  if (json.is_array() && json.size() == 3) {
    if (ReadFloats(ctx, json, kRgba, 3, v, unknown)) {
      c = Color{v[0], v[1], v[2], 1.0f};
      return true;
    }
  } else if (ReadFloats(ctx, json, kRgba, 4, v, unknown)) {
    c = Color{v[0], v[1], v[2], v[3]};
    return true;
  }
  TypeError(ctx, pointer, type, json, "[r, g, b], [r, g, b, a], an object with r, g, b, a or \"#RRGGBB(AA)\"");
  return false;
}

std::optional<CurveWrap> WrapByName(const Json& json) {
  if (!json.is_string()) return std::nullopt;
  const auto& s = json.get_ref<const std::string&>();
  if (s == "Clamp") return CurveWrap::Clamp;
  if (s == "Loop") return CurveWrap::Loop;
  if (s == "PingPong") return CurveWrap::PingPong;
  return std::nullopt;
}
// The names must match those in WrapByName, so that a written curve can be read back. The return
// after the switch covers a value outside the enumerators.
const char* WrapName(CurveWrap w) {
  switch (w) {
    case CurveWrap::Clamp: return "Clamp";
    case CurveWrap::Loop: return "Loop";
    case CurveWrap::PingPong: return "PingPong";
  }
  return "Clamp";
}

// The array form sets all four parts: [0.5, 1] means time 0.5 and value 1 with both tangents 0.
// The object form changes just the members it names, and the rest stay as the caller's key had
// them.
bool ReadKey(ReadContext& ctx, const Json& json, Keyframe& key, const std::string& pointer) {
  if (json.is_array() && (json.size() == 2 || json.size() == 4)) {
    float v[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < json.size(); ++i) {
      auto f = AsFloat(json[i]);
      if (!f) {
        ctx.Error(Child(pointer, i), std::string("expected a number in a curve key, got ") + JsonTypeName(json[i]));
        return false;
      }
      v[i] = *f;
    }
    key = Keyframe{v[0], v[1], v[2], v[3]};
    return true;
  }
  if (json.is_object()) {
    static const char* const kNames[] = {"time", "value", "inTangent", "outTangent"};
    // The slots stand in the same order as kNames, so an index found in one list is valid in the
    // other; change them together.
    float* slots[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
    for (auto it = json.begin(); it != json.end(); ++it) {
      int index = -1;
      for (int i = 0; i < 4; ++i) {
        if (it.key() == kNames[i]) index = i;
      }
      if (index < 0) {
        if (!ctx.strict) continue;
        ctx.Error(Child(pointer, it.key()),
                  "unknown member '" + it.key() + "' of a curve key (expected time, value, inTangent, outTangent)");
        return false;
      }
      auto f = AsFloat(it.value());
      if (!f) {
        ctx.Error(Child(pointer, it.key()), std::string("expected a number, got ") + JsonTypeName(it.value()));
        return false;
      }
      *slots[index] = *f;
    }
    return true;
  }
  ctx.Error(pointer, std::string("expected a curve key: [time, value], [time, value, inTangent, outTangent] or an "
                                 "object with time, value, inTangent, outTangent; got ") +
                         JsonTypeName(json));
  return false;
}

// Accepts a bare array of keys or an object with keys and wrap modes. The curve is built in
// `result` and assigned at the end, so a failed read leaves the old curve whole, and a successful
// one replaces it whole instead of merging.
bool ReadCurve(ReadContext& ctx, const ValueType& type, AnimationCurve& curve, const Json& json,
               const std::string& pointer) {
  const Json* keys = &json;
  std::string keysPointer = pointer;
  AnimationCurve result;
  if (json.is_object()) {
    // Null now means that no "keys" member has been seen. `keys` pointed at the object itself
    // until here, which would fail the array check below.
    keys = nullptr;
    for (auto it = json.begin(); it != json.end(); ++it) {
      const std::string& k = it.key();
      if (k == "keys") {
        keys = &it.value();
        keysPointer = Child(pointer, "keys");
      } else if (k == "preWrap" || k == "postWrap") {
        auto wrap = WrapByName(it.value());
        if (!wrap) {
          ctx.Error(Child(pointer, k),
                    std::string("expected one of Clamp, Loop, PingPong, got ") + JsonTypeName(it.value()));
          return false;
        }
        (k == "preWrap" ? result.preWrap : result.postWrap) = *wrap;
      } else if (ctx.strict) {
        ctx.Error(Child(pointer, k), "unknown member '" + k + "' of a curve (expected keys, preWrap, postWrap)");
        return false;
      }
    }
    // An object without keys is valid and gives a curve with no keys of its own and the wrap modes
    // that were read.
    if (keys == nullptr) {
      curve = result;
      return true;
    }
  }
  if (!keys->is_array()) {
    TypeError(ctx, pointer, type, *keys, "an array of keys or an object with keys, preWrap, postWrap");
    return false;
  }
  // Minus infinity lets the first key have any time. Equal times pass as well: 0, 1, 1 is
  // accepted, while 0, 1, 0.5 is refused at index 2.
  float lastTime = -std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < keys->size(); ++i) {
    Keyframe key;
    if (!ReadKey(ctx, (*keys)[i], key, Child(keysPointer, i))) return false;
    if (key.time < lastTime) {
      ctx.Error(Child(keysPointer, i), "curve keys must be in time order");
      return false;
    }
    lastTime = key.time;
    result.AddKey(key);
  }
  curve = result;
  return true;
}

// Values are accepted by name only; a number is a type error even when it matches an entry.
bool ReadEnum(ReadContext& ctx, const ValueType& type, void* value, const Json& json, const std::string& pointer) {
  const EnumInfo* info = type.Enum();
  if (info == nullptr) {
    ctx.Error(pointer, "the enum type of this field is not registered");
    return false;
  }
  if (json.is_string()) {
    if (auto number = info->ValueOf(json.get_ref<const std::string&>())) {
      type.SetEnum(value, *number);
      return true;
    }
  }
  // Reached only on failure, so the list of names is not built for values that read well.
  std::string names;
  for (const auto& e : info->Entries()) names += (names.empty() ? "" : ", ") + e.name;
  if (json.is_string()) {
    ctx.Error(pointer, "unknown value '" + json.get<std::string>() + "' of enum " + info->Name() +
                           " (expected one of " + names + ")");
  } else {
    TypeError(ctx, pointer, type, json, "one of " + names);
  }
  return false;
}

// Node or component references: null, "Root/Child" or {"node": "Root/Child", "component": "Class"}.
bool ReadSceneRef(ReadContext& ctx, const ValueType& type, void* value, const Json& json,
                  const std::string& pointer) {
  if (json.is_null()) return type.SetObject(value, nullptr);
  const bool component = type.Kind() == FieldKind::ComponentRef;
  std::string path;
  std::string className;
  if (json.is_string()) {
    path = json.get<std::string>();
  } else if (json.is_object() && json.contains("node") && json["node"].is_string()) {
    for (auto it = json.begin(); it != json.end(); ++it) {
      if (it.key() == "node") {
        path = it.value().get<std::string>();
      } else if (component && it.key() == "component" && it.value().is_string()) {
        className = it.value().get<std::string>();
      } else if (ctx.strict) {
        ctx.Error(Child(pointer, it.key()),
                  component ? "expected only node and component (a class name) here" : "expected only node here");
        return false;
      }
    }
  } else {
    TypeError(ctx, pointer, type, json,
              component ? "null, a node path or an object with node and component" : "null or a node path");
    return false;
  }
  // Without a node tree there is nothing to search. A strict read reports that; otherwise the
  // reference becomes null and counts as read.
  if (ctx.roots == nullptr) {
    if (ctx.strict) ctx.Error(pointer, "only scene and template files can refer to nodes and components");
    type.SetObject(value, nullptr);
    return !ctx.strict;
  }
  SceneNode* node = FindNodeByPath(*ctx.roots, path);
  if (node == nullptr) {
    ctx.Error(pointer, "no node '" + path + "' in this file (paths start at a top-level node, like Root/Child)");
    return false;
  }
  if (!component) return type.SetObject(value, node);
  // A class name in the JSON narrows the search. It must name a component class and, where the
  // field has a class of its own, that class or one derived from it.
  const ClassInfo* wanted = nullptr;
  if (!className.empty()) {
    wanted = ctx.registry->FindClass(className);
    if (wanted == nullptr || wanted->Kind() != ClassKind::Component) {
      ctx.Error(Child(pointer, "component"), "unknown component class '" + className + "'");
      return false;
    }
    if (type.Class() != nullptr && !wanted->IsA(*type.Class())) {
      ctx.Error(Child(pointer, "component"), "class " + className + " is not a " + type.Class()->Name());
      return false;
    }
  }
  // The first component in the node's order that fits is taken. With no class name given,
  // SetObject alone decides: when it returns false, the loop tries the next component. If a node
  // has several that fit, only the class name can choose among them.
  for (std::size_t i = 0; i < node->GetComponentCount(); ++i) {
    Component& c = node->GetComponentAt(i);
    if (wanted != nullptr && wanted->Cast(c) == nullptr) continue;
    if (type.SetObject(value, &c)) return true;
  }
  const std::string what = !className.empty()        ? className
                           : type.Class() != nullptr ? type.Class()->Name()
                                                     : type.Describe();
  ctx.Error(pointer, "node '" + path + "' has no component " + what);
  return false;
}

bool ReadResourceRef(ReadContext& ctx, const ValueType& type, void* value, const Json& json,
                     const std::string& pointer) {
  if (json.is_null()) return type.SetObject(value, nullptr);
  if (!json.is_string()) {
    TypeError(ctx, pointer, type, json, "null or a resource path");
    return false;
  }
  const std::string path = json.get<std::string>();
  const bool isTemplate = type.Kind() == FieldKind::TemplateRef;
  // For a template field type.Class() is not the class of the asset but the component its root
  // must have, so the cache is asked for a Template instead.
  const ClassInfo* expected = isTemplate ? ctx.registry->Find<Template>() : type.Class();
  if (expected == nullptr) {
    ctx.Error(pointer, "the asset class of " + type.Describe() + " is not registered");
    return false;
  }
  if (ctx.cache == nullptr) {
    if (ctx.strict) ctx.Error(pointer, "resources cannot be loaded here");
    type.SetObject(value, nullptr);
    return !ctx.strict;
  }
  ResourceCache::Outcome outcome = ctx.cache->Resolve(path, *expected, *ctx.result, false, ctx.depth);
  if (outcome.object == nullptr) {
    // Outside strict reading, an asset that cannot be resolved leaves a null reference and does
    // not fail the value around it.
    if (!ctx.strict) {
      type.SetObject(value, nullptr);
      return true;
    }
    ctx.Error(pointer, outcome.message);
    return false;
  }
  // Only components on the root node itself count; one on a child node does not satisfy the field.
  // A template field without a class takes any template.
  if (isTemplate && type.Class() != nullptr) {
    auto& root = static_cast<Template*>(outcome.object)->GetRoot();
    bool found = false;
    for (std::size_t i = 0; i < root.GetComponentCount() && !found; ++i) {
      found = type.Class()->Cast(root.GetComponentAt(i)) != nullptr;
    }
    if (!found) {
      ctx.Error(pointer, "template '" + path + "' has no " + type.Class()->Name() + " on its root node");
      return false;
    }
  }
  return type.SetObject(value, outcome.object);
}

}  // namespace

// The guard counts this value before the limit is tested, so a list in a list in a record adds one
// level for each. Because lists and records come back through here, the limit also bounds how deep
// the call stack can grow on nested input.
bool ReadValue(ReadContext& ctx, const ValueType& type, void* value, const Json& json, const std::string& pointer) {
  DepthGuard guard(ctx);
  if (ctx.depth > kMaxDepth) {
    ctx.Error(pointer, TooDeep(ctx, "values"));
    return false;
  }
  switch (type.Kind()) {
    case FieldKind::Bool:
      if (!json.is_boolean()) return TypeError(ctx, pointer, type, json, "true or false"), false;
      *static_cast<bool*>(value) = json.get<bool>();
      return true;
    case FieldKind::Int: {
      auto i = AsInt(json);
      if (!i) return TypeError(ctx, pointer, type, json, "a whole number that fits 32 bits"), false;
      *static_cast<int*>(value) = *i;
      return true;
    }
    case FieldKind::Float: {
      auto f = AsFloat(json);
      if (!f) return TypeError(ctx, pointer, type, json, "a number"), false;
      *static_cast<float*>(value) = *f;
      return true;
    }
    case FieldKind::String:
      if (!json.is_string()) return TypeError(ctx, pointer, type, json, "a string"), false;
      *static_cast<std::string*>(value) = json.get<std::string>();
      return true;
    case FieldKind::Enum: return ReadEnum(ctx, type, value, json, pointer);
    case FieldKind::Vec2: return ReadVector(ctx, type, &static_cast<Vec2*>(value)->x, 2, json, pointer);
    case FieldKind::Vec3: return ReadVector(ctx, type, &static_cast<Vec3*>(value)->x, 3, json, pointer);
    case FieldKind::Vec4: return ReadVector(ctx, type, &static_cast<Vec4*>(value)->x, 4, json, pointer);
    case FieldKind::Quat: return ReadQuat(ctx, type, *static_cast<Quat*>(value), json, pointer);
    case FieldKind::Color: return ReadColor(ctx, type, *static_cast<Color*>(value), json, pointer);
    case FieldKind::Curve: return ReadCurve(ctx, type, *static_cast<AnimationCurve*>(value), json, pointer);
    case FieldKind::NodeRef:
    case FieldKind::ComponentRef: return ReadSceneRef(ctx, type, value, json, pointer);
    case FieldKind::AssetRef:
    case FieldKind::TemplateRef: return ReadResourceRef(ctx, type, value, json, pointer);
    case FieldKind::List: {
      if (!json.is_array()) return TypeError(ctx, pointer, type, json, "an array"), false;
      // The list takes the length of the array before its elements are read, as ListAt needs an
      // element to point to. An empty array therefore empties the list.
      type.ListResize(value, json.size());
      bool ok = true;
      for (std::size_t i = 0; i < json.size(); ++i) {
        // ReadValue stands before `&& ok` on purpose: the other way round, the first bad element
        // would stop the rest from being read and their errors from being reported.
        ok = ReadValue(ctx, *type.Element(), type.ListAt(value, i), json[i], Child(pointer, i)) && ok;
      }
      return ok;
    }
    case FieldKind::Record: {
      const ClassInfo* record = type.Class();
      if (record == nullptr) {
        ctx.Error(pointer, "the record type " + type.Describe() + " is not registered");
        return false;
      }
      if (!json.is_object()) return TypeError(ctx, pointer, type, json, "an object"), false;
      // ReadRecord returns nothing, so success is judged by whether the error count has moved. The
      // count taken here leaves out errors from earlier values.
      const int before = ctx.errorCount;
      ReadRecord(ctx, *record, value, json, pointer);
      return ctx.errorCount == before;
    }
  }
  return false;
}

namespace {
// `modify(field, use)` hands `use` the field's value (accessor fields: a copy set back when it was read).
template <class Modify>
void ReadMembers(ReadContext& ctx, const ClassInfo& info, const Json& json, const std::string& pointer,
                 Modify&& modify) {
  // The loop follows the members of the JSON, not the fields of the class, so a field that the
  // JSON leaves out keeps its present value. A member that fails does not stop the ones after it.
  for (auto it = json.begin(); it != json.end(); ++it) {
    const FieldInfo* field = info.FindField(it.key());
    if (field == nullptr) {
      if (!ctx.strict) continue;
      // The message lists the known field names, which makes a misspelt one easy to spot. The list
      // is built only when it is needed.
      std::string known;
      for (const FieldInfo* f : info.Fields()) known += (known.empty() ? "" : ", ") + f->Name();
      ctx.Error(Child(pointer, it.key()), "unknown field '" + it.key() + "' of " + info.Name() +
                                              (known.empty() ? " (it has no fields)" : " (fields: " + known + ")"));
      continue;
    }
    modify(*field,
           [&](void* value) { return ReadValue(ctx, field->Type(), value, it.value(), Child(pointer, it.key())); });
  }
}
}  // namespace

void ReadObjectFields(ReadContext& ctx, const ClassInfo& info, Object& object, const Json& fields,
                      const std::string& pointer) {
  if (!fields.is_object()) {
    ctx.Error(pointer, std::string("expected an object of field values, got ") + JsonTypeName(fields));
    return;
  }
  // Objects and records share ReadMembers; what differs is the Modify overload that finds the
  // field's storage, which for a record needs the ClassInfo next to the bare pointer.
  ReadMembers(ctx, info, fields, pointer, [&](const FieldInfo& f, auto&& use) { f.Modify(object, use); });
}

// Unlike ReadObjectFields, this does not check that json is an object; the caller must have done
// so, as ReadValue does.
void ReadRecord(ReadContext& ctx, const ClassInfo& info, void* record, const Json& json,
                const std::string& pointer) {
  ReadMembers(ctx, info, json, pointer, [&](const FieldInfo& f, auto&& use) { f.Modify(record, info, use); });
}

// "/Root/Child" loses its leading slash, "Root" is compared with the names of the roots, and
// "Child" goes to FindChild on the one that matches. An empty path or a lone "/" finds nothing.
SceneNode* FindNodeByPath(const std::vector<SceneNode*>& roots, std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (SceneNode* root : roots) {
    if (root->GetName() != first) continue;
    if (slash == std::string_view::npos) return root;
    // Several roots may share a name, so a root without the wanted child does not end the search.
    if (SceneNode* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// --- writing ----------------------------------------------------------------------------------------------

namespace {
// Widening 0.1f directly would store 0.10000000149011612. Going through its shortest text, "0.1",
// and parsing that as a double stores 0.1, which still narrows to the same float.
Json Number(float f) {
  // The shortest text that reads back as the same float, so stored values stay short and exact.
  char buffer[32];
  auto [end, err] = std::to_chars(buffer, buffer + sizeof buffer, f);
  double d = f;
  if (err == std::errc()) std::from_chars(buffer, end, d);
  // Whole values are stored as integers, so 2.0f becomes 2. The limit keeps the cast within int64
  // and also keeps infinity out of it.
  if (d == std::floor(d) && std::abs(d) < 1e15) return Json(static_cast<std::int64_t>(d));
  return Json(d);
}
// Writes the object form with the same name tables that ReadFloats searches, so what is written
// here can be read there.
Json Floats(const float* v, const char* const* names, int n) {
  Json out = Json::object();
  for (int i = 0; i < n; ++i) out[names[i]] = Number(v[i]);
  return out;
}
}  // namespace

// `value` must really be of the type that `type` describes, since the casts below are unchecked.
Json WriteValue(const ValueType& type, const void* value) {
  switch (type.Kind()) {
    case FieldKind::Bool: return *static_cast<const bool*>(value);
    case FieldKind::Int: return *static_cast<const int*>(value);
    case FieldKind::Float: return Number(*static_cast<const float*>(value));
    case FieldKind::String: return *static_cast<const std::string*>(value);
    case FieldKind::Enum: {
      const std::int64_t n = type.GetEnum(value);
      // An enum that is not registered, or a number without a name in it, is written as the plain
      // number.
      if (const EnumInfo* info = type.Enum()) {
        if (const std::string* name = info->NameOf(n)) return *name;
      }
      return n;
    }
    case FieldKind::Vec2: return Floats(&static_cast<const Vec2*>(value)->x, kXyzw, 2);
    case FieldKind::Vec3: return Floats(&static_cast<const Vec3*>(value)->x, kXyzw, 3);
    case FieldKind::Vec4: return Floats(&static_cast<const Vec4*>(value)->x, kXyzw, 4);
    case FieldKind::Quat: {
      const Quat& q = *static_cast<const Quat*>(value);
      // The components are copied by name, so the output does not depend on the order in which
      // Quat stores them.
      const float v[4] = {q.x, q.y, q.z, q.w};
      return Floats(v, kXyzw, 4);
    }
    case FieldKind::Color: return Floats(&static_cast<const Color*>(value)->r, kRgba, 4);
    case FieldKind::Curve: {
      const auto& curve = *static_cast<const AnimationCurve*>(value);
      Json keys = Json::array();
      for (const Keyframe& k : curve.Keys()) {
        keys.push_back(Json{{"time", Number(k.time)},
                            {"value", Number(k.value)},
                            {"inTangent", Number(k.inTangent)},
                            {"outTangent", Number(k.outTangent)}});
      }
      return Json{{"keys", keys}, {"preWrap", WrapName(curve.preWrap)}, {"postWrap", WrapName(curve.postWrap)}};
    }
    case FieldKind::NodeRef:
    case FieldKind::ComponentRef: return nullptr;  // scene objects do not outlive the run
    case FieldKind::AssetRef:
    case FieldKind::TemplateRef: {
      // A null reference comes out of the cast as null too, and is written as JSON null.
      const auto* asset = dynamic_cast<const Asset*>(type.GetObject(value));
      if (asset == nullptr) return nullptr;
      // An asset without a path is written by its name instead.
      return asset->GetPath().empty() ? asset->GetName() : asset->GetPath();
    }
    case FieldKind::List: {
      Json out = Json::array();
      for (std::size_t i = 0, n = type.ListSize(value); i < n; ++i) {
        out.push_back(WriteValue(*type.Element(), type.ListAt(value, i)));
      }
      return out;
    }
    case FieldKind::Record: {
      Json out = Json::object();
      const ClassInfo* record = type.Class();
      if (record == nullptr) return out;
      // Goes through the fields of the class, so the output names each one, including those whose
      // values were never changed from their defaults.
      for (const FieldInfo* field : record->Fields()) {
        field->Inspect(value, *record,
                       [&](const void* member) { out[field->Name()] = WriteValue(field->Type(), member); });
      }
      return out;
    }
  }
  // Reached only by a kind that has no case above.
  return nullptr;
}

}  // namespace engine::data_detail
