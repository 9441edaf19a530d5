/*
 * Turns a stream of recorded frames back into calls on a running session. Advance() reads a frame,
 * and PlayEvents() has to run before ApplyInput(), because a recorded restart changes the world
 * that the input is then set on. A helper that cannot do its part leaves a reason through
 * Diverge(), and from then on Advance() returns Diverged without reading further. A state hash
 * that differs is merely noted, and stepping goes on.
 */
#include "app/runner/ReplayPlayer.h"

#include "app/runner/GameSession.h"
#include "app/runner/ReplayHashes.h"
#include "app/runner/ReplayRecorder.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/Keyboard.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace isles {

ReplayPlayer::ReplayPlayer(GameSession& session, ReplayReader& reader) : session_(session), reader_(reader) {
  frame_.keys.fill(0);
  // The recorder watches each world's clicks through its UI system, which it makes when a world starts.
  if (engine::World* world = session_.GetWorld()) world->GetSystem<engine::UiSystem>();
}

void ReplayPlayer::Diverge(std::string why) {
  // The first reason is kept. frames_ counts finished steps, so trouble after 10 steps is reported
  // as "frame 11".
  if (divergence_.empty()) divergence_ = "frame " + std::to_string(frames_ + 1) + ": " + std::move(why);
}

bool ReplayPlayer::PlayEvents() {
  for (const ReplayEvent& event : frame_.events) {
    switch (event.kind) {
      case ReplayEventKind::FocusLost:
      case ReplayEventKind::FocusGained: session_.OnFocusChanged(event.kind == ReplayEventKind::FocusGained); break;
      case ReplayEventKind::Click: {
        std::string why;
        engine::Button* button = ResolveClickTarget(session_.World(), event.click, &why);
        if (button == nullptr) {
          Diverge("the recorded click finds no button (" + why + ")");
          return false;
        }
        button->Click();
        break;
      }
      case ReplayEventKind::OverlayOpened: {
        const engine::Ref<engine::Template> source = engine::Resources::Load<engine::Template>(event.resource);
        if (!source) {
          Diverge("the window's overlay " + event.resource + " is not in the content");
          return false;
        }
        engine::SceneNode& root = engine::Instantiate(*source);
        // Recorded clicks find their button by sibling indices, so the overlay's place among the
        // roots matters: put last, it leaves the indices of the roots before it unchanged.
        root.SetAsLastSibling();
        overlay_ = root;
        break;
      }
      case ReplayEventKind::OverlayClosed:
        if (engine::SceneNode* root = overlay_.Get()) root->GetWorld()->Destroy(*root);
        overlay_ = {};
        break;
      case ReplayEventKind::Restart:
      case ReplayEventKind::NewGame: {
        const SessionStatus status =
            event.kind == ReplayEventKind::NewGame ? session_.StartNewGame() : session_.Restart();
        if (!status.ok) {
          Diverge("the recorded restart failed: " + status.message);
          return false;
        }
        // The joystick found earlier belonged to the world before the restart; emptying the
        // reference makes ApplyInput() search the new one.
        stick_ = {};
        session_.World().GetSystem<engine::UiSystem>();
        break;
      }
    }
  }
  return true;
}

bool ReplayPlayer::ApplyInput() {
  engine::World& world = session_.World();
  const ReplayScreen& screen = frame_.screen;
  if (screen.width > 0 && (engine::Screen::Width() != screen.width || engine::Screen::Height() != screen.height ||
                           engine::Screen::Dpi() != screen.dpi))
    engine::Screen::Set(screen.width, screen.height, screen.dpi);
  // The keyboard system is asked for only when the recorded world had one, so that playing a frame
  // without a keyboard does not add one.
  if (frame_.keyboard) world.GetSystem<engine::Keyboard>().SetState(frame_.keys);
  if (frame_.stick) {
    if (!stick_) stick_ = world.FindComponent<engine::VirtualJoystick>();
    engine::VirtualJoystick* stick = stick_.Get();
    if (stick == nullptr) {
      Diverge("the recording steers a joystick this world does not have");
      return false;
    }
    stick->SetState(frame_.stickState);
  }
  return true;
}

ReplayPlayer::Status ReplayPlayer::Advance() {
  if (ended_) return Status::Ended;
  if (!divergence_.empty()) return Status::Diverged;
  if (!session_.IsRunning()) {
    Diverge("no world is running");
    return Status::Diverged;
  }
  if (!reader_.Next(frame_)) {
    ended_ = true;
    return Status::Ended;
  }
  if (!PlayEvents()) return Status::Diverged;
  if (frame_.closing) {
    ended_ = true;
    return Status::Ended;
  }
  if (!ApplyInput()) return Status::Diverged;
  session_.Step(frame_.dt);
  ++frames_;
  seconds_ += frame_.dt;
  if (frame_.stateHash) {
    ++compared_;
    // Once a difference is found, later hashes are still counted but no longer computed. frames_
    // has already been raised for this step, which makes the stored number 1-based.
    if (!firstDifferent_ && StateHash(session_.World(), session_.Save()) != *frame_.stateHash) {
      firstDifferent_ = frames_;
      firstDifferentSeconds_ = seconds_;
    }
  }
  return Status::Stepped;
}

bool ReplayPlayer::EndStateMatches() {
  // With no world there is no state to hash; the recorder's Finish() stores 0 in that case, so 0
  // is the match.
  if (!session_.IsRunning()) return reader_.FinalStateHash() == 0;
  return StateHash(session_.World(), session_.Save()) == reader_.FinalStateHash();
}

}  // namespace isles
