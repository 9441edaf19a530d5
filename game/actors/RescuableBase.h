#pragma once
// RescuableBase: a character standing somewhere in the world until the player walks up to it. The first
// touch by the player's collider rescues it for good: "<node name>_Rescued" is stored as 1, the character
// becomes active, the node's trigger collider goes away and the character goes to work (Join). On every
// later start the rescued character does the same by itself one second after it starts.
//
// Sits on the character's own node, next to its AI and trigger collider. Node names of rescuable
// characters are their identity in the save, so they must be unique across the game. The derived classes
// say which AI they drive and what going to work means.
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Collider;
}  // namespace engine

namespace isles {

class RescuableBase : public engine::Component {
 public:
  static constexpr float kRejoinDelaySeconds = 1.0f;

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

 private:
  engine::Routine StartCR();
  std::string Key() const;
  void Activate();

  bool rescuedThisRun_ = false;
};

}  // namespace isles
