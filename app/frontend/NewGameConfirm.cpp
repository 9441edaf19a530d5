/*
 * Shows a yes/no dialog built from a template and reports its answer once. Open instantiates the
 * nodes and notes each button's click count; Poll, called repeatedly, compares those counts and
 * looks for a key answer. Once an answer is found, Poll closes the dialog before returning it.
 */
#include "app/frontend/NewGameConfirm.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Button.h"

namespace isles {

namespace {

engine::Button* ButtonAt(engine::SceneNode& root, const char* path) {
  engine::SceneNode* node = root.FindChild(path);
  return node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

bool NewGameConfirm::Open(engine::World& world) {
  (void)world;  // Instantiate attaches to the current world, which is the one passed in
  engine::Ref<engine::Template> source = engine::Resources::Load<engine::Template>(kTemplate);
  if (!source) {
    engine::Log::Warning("window", std::string("no new-game question at ") + kTemplate);
    return false;
  }
  engine::SceneNode& root = engine::Instantiate(*source);
  root.SetAsLastSibling();
  engine::Button* yes = ButtonAt(root, "Panel/Yes");
  engine::Button* no = ButtonAt(root, "Panel/No");
  // The members are set only after both buttons are found, so a failed Open destroys its nodes and
  // leaves no half-open dialog.
  if (yes == nullptr || no == nullptr) {
    engine::Log::Warning("window", std::string(kTemplate) + " lacks the buttons Panel/Yes and Panel/No");
    root.GetWorld()->Destroy(root);
    return false;
  }
  root_ = engine::Ref<engine::SceneNode>(root);
  yes_ = yes;
  no_ = no;
  // Clicks are detected as a change from these starting counts, so a count that isn't zero at
  // opening doesn't read as an answer.
  yesClicks_ = yes->GetClickCount();
  noClicks_ = no->GetClickCount();
  keyAnswer_ = Answer::None;
  return true;
}

void NewGameConfirm::AnswerWithKey(bool yes) {
  if (IsOpen()) keyAnswer_ = yes ? Answer::Yes : Answer::No;
}

NewGameConfirm::Answer NewGameConfirm::Poll() {
  if (!IsOpen()) return Answer::None;
  // A key answer outranks clicks, and yes outranks no if both buttons were clicked between two
  // polls.
  Answer answer = keyAnswer_;
  if (answer == Answer::None && yes_ && yes_->GetClickCount() != yesClicks_) answer = Answer::Yes;
  if (answer == Answer::None && no_ && no_->GetClickCount() != noClicks_) answer = Answer::No;
  if (answer != Answer::None) Close();
  return answer;
}

void NewGameConfirm::Close() {
  if (engine::SceneNode* root = root_.Get()) root->GetWorld()->Destroy(*root);
  root_.Reset();
  yes_.Reset();
  no_.Reset();
  keyAnswer_ = Answer::None;
}

}  // namespace isles
