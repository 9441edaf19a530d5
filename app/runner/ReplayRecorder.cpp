/*
 * Gathers the input of a running session into frames and writes them out as one replay. Begin()
 * fixes the starting point: content hash, tuning text and save. Events noted between steps wait in
 * pending_; BeforeStep() moves them into frame_ beside the input of the coming step, and
 * AfterStep() adds a hash when one is due and hands the frame to the writer, so the two are called
 * in pairs. gameCode_ decides whether an observed click counts as input. The two click functions
 * translate between a button and a path of child indices.
 */
#include "app/runner/ReplayRecorder.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "BuildInfo.h"
#include "app/runner/GameSession.h"
#include "app/runner/ReplayHashes.h"
#include "app/runner/SaveTransfer.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/Keyboard.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace isles {
namespace {
namespace fs = std::filesystem;

std::optional<std::string> ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // The test looks at the input stream, not at text: inserting an empty buffer sets the fail bit
  // of text, so an empty file still gives an empty string instead of nullopt.
  if (!in) return std::nullopt;
  return text.str();
}
}  // namespace

ClickTarget ClickTargetOf(engine::Button& button, std::vector<engine::Button*>& scratch) {
  ClickTarget target;
  engine::SceneNode& node = button.GetNode();
  target.nodeName = node.GetName();
  scratch.clear();
  node.GetComponents(scratch);
  // A node may carry several buttons, so the position among its Button components is kept along
  // with the path.
  for (std::size_t i = 0; i < scratch.size(); ++i) {
    if (scratch[i] == &button) target.buttonIndex = static_cast<std::uint32_t>(i);
  }
  const engine::World* world = node.GetWorld();
  // Climbs from the node to its root and puts each index in front of those found before. For a
  // button on the third child of the second root, 2 goes in first and then 1 before it, giving {1,
  // 2}, which ResolveClickTarget() follows downwards.
  for (const engine::SceneNode* at = &node; at != nullptr; at = at->GetParent()) {
    const engine::SceneNode* parent = at->GetParent();
    const std::size_t count = parent != nullptr ? parent->GetChildCount() : world->GetRootCount();
    for (std::size_t i = 0; i < count; ++i) {
      const engine::SceneNode& sibling = parent != nullptr ? parent->GetChild(i) : world->GetRoot(i);
      if (&sibling == at) {
        target.path.insert(target.path.begin(), static_cast<std::uint32_t>(i));
        break;
      }
    }
  }
  return target;
}

engine::Button* ResolveClickTarget(engine::World& world, const ClickTarget& target, std::string* why) {
  const auto fail = [&](const std::string& text) -> engine::Button* {
    if (why != nullptr) *why = text;
    return nullptr;
  };
  // Each index is checked against the current count before it is used, because the world being
  // played may have fewer nodes than the recorded one.
  if (target.path.empty() || target.path[0] >= world.GetRootCount()) return fail("its scene root is gone");
  engine::SceneNode* node = &world.GetRoot(target.path[0]);
  for (std::size_t i = 1; i < target.path.size(); ++i) {
    if (target.path[i] >= node->GetChildCount()) return fail("its node is gone");
    node = &node->GetChild(target.path[i]);
  }
  // Indices alone would accept whatever node now stands in that place; the name catches a tree
  // whose order has changed.
  if (node->GetName() != target.nodeName)
    return fail("its place holds \"" + node->GetName() + "\" instead of \"" + target.nodeName + "\"");
  std::vector<engine::Button*> buttons;
  node->GetComponents(buttons);
  if (target.buttonIndex >= buttons.size()) return fail("\"" + target.nodeName + "\" has no such button");
  return buttons[target.buttonIndex];
}

std::unique_ptr<ReplayRecorder> ReplayRecorder::Begin(const fs::path& file, const SessionOptions& options,
                                                      const engine::SqlitePrefsStore& save, std::string* error) {
  ReplayHeader header;
  header.buildVersion = build::kVersion;
  header.seed = options.seed;
  header.scene = options.scene;
  header.cheats = options.cheats;
  const std::optional<std::uint64_t> content = ContentHash(engine::Resources::Root(), error);
  if (!content) return nullptr;
  header.contentHash = *content;
  if (!options.remoteConfig.empty()) {
    header.tuning = ReadText(options.remoteConfig);
    if (!header.tuning) {
      *error = "--record: cannot read the tuning file " + options.remoteConfig.string();
      return nullptr;
    }
  }
  std::string why;
  const nlohmann::json document = SaveDocument(save, &why);
  if (document.is_null()) {
    *error = "--record: the save cannot be kept in the replay: " + why;
    return nullptr;
  }
  // This cannot fail on bad text: SaveDocument() has already tried a dump and returned null if it
  // threw.
  header.saveJson = document.dump();
  // Made now, so that a path that cannot be written says so before the session, not after it.
  std::ofstream probe(file, std::ios::binary | std::ios::trunc);
  if (!probe) {
    *error = "--record " + file.string() + ": cannot write it";
    return nullptr;
  }
  return std::unique_ptr<ReplayRecorder>(new ReplayRecorder(file, std::move(header)));
}

ReplayRecorder::ReplayRecorder(fs::path file, ReplayHeader header)
    : file_(std::move(file)), writer_(std::move(header)) {
  frame_.keys.fill(0);
  frame_.events.reserve(8);
  pending_.reserve(8);
}

void ReplayRecorder::Attach(engine::World& world) {
  // The joystick reference belongs to the previous world, and the flag may still be set by
  // NoteRestart(); left set, it would drop the player's clicks until the first step ended.
  stick_ = {};
  gameCode_ = false;
  world.GetSystem<engine::UiSystem>().SetClickObserver([this](engine::Button& button) { OnClick(button); });
}

void ReplayRecorder::OnClick(engine::Button& button) {
  if (gameCode_ || finished_) return;  // the game's own clicks happen again when its code runs again
  ReplayEvent event;
  event.kind = ReplayEventKind::Click;
  event.click = ClickTargetOf(button, buttonsScratch_);
  pending_.push_back(std::move(event));
}

void ReplayRecorder::NoteFocus(bool focused) {
  if (finished_) return;
  pending_.push_back({focused ? ReplayEventKind::FocusGained : ReplayEventKind::FocusLost, {}, {}});
  gameCode_ = true;
}

void ReplayRecorder::NoteRestart(bool newGame) {
  if (finished_) return;
  pending_.push_back({newGame ? ReplayEventKind::NewGame : ReplayEventKind::Restart, {}, {}});
  gameCode_ = true;
}

void ReplayRecorder::NoteOverlay(bool opened, std::string_view resource) {
  if (finished_) return;
  ReplayEvent event;
  event.kind = opened ? ReplayEventKind::OverlayOpened : ReplayEventKind::OverlayClosed;
  if (opened) event.resource = resource;
  // Unlike focus changes and restarts, this leaves gameCode_ alone, so clicks on the overlay's
  // buttons are recorded as input.
  pending_.push_back(std::move(event));
}

void ReplayRecorder::BeforeStep(engine::World& world, float dt) {
  frame_.dt = dt;
  const engine::Keyboard* keys = world.FindSystem<engine::Keyboard>();
  frame_.keyboard = keys != nullptr;
  if (keys != nullptr)
    frame_.keys = keys->GetState();
  else
    frame_.keys.fill(0);
  if (!stick_) stick_ = world.FindComponent<engine::VirtualJoystick>();
  const engine::VirtualJoystick* stick = stick_.Get();
  frame_.stick = stick != nullptr;
  frame_.stickState = stick != nullptr ? stick->GetState() : engine::VirtualJoystick::State{};
  frame_.screen = {engine::Screen::Width(), engine::Screen::Height(), engine::Screen::Dpi()};
  // The swap hands the waiting events to this frame and gives pending_ the emptied vector of the
  // last one, so both keep their storage from step to step.
  frame_.events.swap(pending_);
  pending_.clear();
  gameCode_ = true;
}

void ReplayRecorder::AfterStep(engine::World& world, const engine::SqlitePrefsStore& save, double totalSeconds) {
  gameCode_ = false;
  const double before = totalSeconds - frame_.dt;
  frame_.stateHash.reset();
  // totalSeconds already includes this step, and a hash is due when the step crosses a whole
  // second. A step of 0.5 ending at 1.25 began at 0.75, so the floor goes from 0 to 1 and a hash
  // is taken; the next, from 1.25 to 1.75, takes none.
  if (std::floor(totalSeconds) > std::floor(before)) frame_.stateHash = StateHash(world, save);
  writer_.AddFrame(frame_);
  frame_.events.clear();
}

bool ReplayRecorder::Finish(engine::World* world, const engine::SqlitePrefsStore* save) {
  if (finished_) return true;
  finished_ = true;
  // Events noted after the last step have no frame to travel with, so they get a closing one,
  // which the player plays without stepping.
  if (!pending_.empty()) {
    ReplayFrame closing;
    closing.closing = true;
    closing.events = std::move(pending_);
    writer_.AddFrame(closing);
  }
  const std::uint64_t hash = world != nullptr && save != nullptr ? StateHash(*world, *save) : 0;
  const std::vector<std::uint8_t> bytes = writer_.Finish(hash);
  std::ofstream out(file_, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the test below also sees a write that fails at the
  // very end.
  out.close();
  if (!out) {
    engine::Log::Error("replay", "--record " + file_.string() + ": could not write the replay");
    return false;
  }
  return true;
}

}  // namespace isles
