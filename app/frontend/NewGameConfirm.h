#pragma once
// NewGameConfirm: the window's question before `--new-game` wipes a save — a dialog drawn over the running
// game (template "templates/ui/NewGameConfirm", a screen-overlay canvas with the buttons "Panel/Yes" and
// "Panel/No"). Clicks reach its buttons through the ordinary UI path; keys answer too (Y or Return: yes,
// N or Escape: no). The dialog's nodes belong to the world it was opened in and end with it.
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneNode;
class World;
}  // namespace engine

namespace isles {

class NewGameConfirm {
 public:
  enum class Answer { None, Yes, No };
  static constexpr const char* kTemplate = "templates/ui/NewGameConfirm";

  NewGameConfirm() = default;
  NewGameConfirm(const NewGameConfirm&) = delete;
  NewGameConfirm& operator=(const NewGameConfirm&) = delete;

  // Shows the question in `world`. False (with a warning) when the template or its buttons are missing.
  bool Open(engine::World& world);
  bool IsOpen() const { return static_cast<bool>(root_); }
  // A key's answer; ignored while closed.
  void AnswerWithKey(bool yes);
  // The answer given since the last poll (a click or a key); the dialog closes once answered.
  Answer Poll();

 private:
  void Close();

  engine::Ref<engine::SceneNode> root_;
  engine::Ref<engine::Button> yes_, no_;
  unsigned yesClicks_ = 0, noClicks_ = 0;
  Answer keyAnswer_ = Answer::None;
};

}  // namespace isles
