#pragma once
// RescuableBase: a character standing somewhere in the world until the player walks up to it. The first
// touch by the player's collider rescues it for good: "<node name>_Rescued" is stored as 1, the character
// becomes active, the node's trigger collider goes away and the character goes to work (Join). On every
// later start the rescued character does the same by itself one second after it starts.
//
// Sits on the character's own node, next to its AI and trigger collider. Node names of rescuable
// characters are their identity in the save, so they must be unique across the game. The derived classes
// say which AI they drive and what going to work means.
//
// What the player sees: while the character waits, `waitingMarker` (a "!" bubble over its head) stands on
// it; the touch that rescues it removes the marker, rises `joinedText` ("+1 worker") from it and plays the
// rescue sound. A character already rescued at start shows neither.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/Routine.h"

namespace engine {
class Collider;
class SceneNode;
}  // namespace engine

namespace isles {

class RescuableBase : public engine::Component {
 public:
  static constexpr float kRejoinDelaySeconds = 1.0f;
  static constexpr int kRescueClip = 10;  // the AudioManager's rescue sound
  static constexpr float kJoinedTextSeconds = 2.5f;
  static constexpr float kJoinedTextWidth = 320.0f;  // canvas units: the floating text's whole width
  static const engine::Vec3 kJoinedTextOffset;       // above the head

  // Placed as a child of the character while it waits; optional.
  engine::TemplateRef<engine::SceneNode> waitingMarker;
  // The floating text of a rescue; none when empty.
  std::string joinedText;

  // The stored flag. Writing it, whatever the value, stores 1, activates the character and removes the
  // trigger.
  bool IsRescued() const;
  void SetIsRescued(bool value);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  // Takes the character's AI from the node; called at start, before the rejoin delay.
  virtual void TakeCharacter() = 0;
  // Marks the character's AI active.
  virtual void ActivateCharacter() = 0;
  // Sends the rescued character to work.
  virtual void Join() = 0;

  // The fields above, for the derived classes' registration.
  template <class T>
  static void RegisterSignalFields(engine::ClassBuilder<T>& builder) {
    builder.Field("waitingMarker", &T::waitingMarker).Field("joinedText", &T::joinedText);
  }

 private:
  engine::Routine StartCR();
  std::string Key() const;
  void Activate();
  void ShowWaiting();
  void Celebrate();

  bool rescuedThisRun_ = false;
  engine::Ref<engine::SceneNode> marker_;
};

}  // namespace isles
