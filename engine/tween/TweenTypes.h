#pragma once
// Small value types shared by the tween API: the identity a tween belongs to, and the options of the
// special tweens.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// The object a tween animates, for KillTweens and for the automatic kill once the object is destroyed.
// Built from any engine object (a node, a UI element, a component) or left empty for a free-standing tween.
class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(std::nullptr_t) {}
  TweenTarget(const Object* object) : id_(object != nullptr ? object->GetObjectId() : ObjectId{}) {}
  TweenTarget(const Object& object) : id_(object.GetObjectId()) {}
  // Keeps the id of a destroyed object, so that a tween started on it does nothing.
  template <class T>
  TweenTarget(const Ref<T>& ref) : id_(ref.GetObjectId()) {}
  static TweenTarget FromId(ObjectId id) {
    TweenTarget t;
    t.id_ = id;
    return t;
  }

  ObjectId GetObjectId() const { return id_; }
  explicit operator bool() const { return static_cast<bool>(id_); }

 private:
  ObjectId id_{};
};

enum class Space : std::uint8_t { World, Local };

enum class RotateMode : std::uint8_t {
  Shortest,  // quaternion slerp towards the end rotation, the short way round
  Euler,     // Euler angles interpolated as numbers: 0 -> 350 turns 350 degrees, 720 turns twice
};

enum class ShakeMode : std::uint8_t {
  Harmonic,    // swings back and forth through the rest pose along one random direction, tilted by `randomness`
  FullRandom,  // every swing heads in an independent random direction
};

enum class AxisConstraint : std::uint8_t {
  None,      // look straight at the point
  Vertical,  // turn about the vertical axis only (stay upright)
};

// The local value a shake or punch swings around.
enum class TransformChannel : std::uint8_t { Position, Rotation, Scale };

enum class LoopType : std::uint8_t {
  Restart,  // each cycle starts again from the start value
  Yoyo,     // every other cycle runs backwards
};

// Components of a vector property a move or scale writes; the others are left as they are, so that an x
// move and a y move of one node can run alongside.
using AxisMask = std::uint8_t;
inline constexpr AxisMask kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxisAll = 7;

}  // namespace engine
