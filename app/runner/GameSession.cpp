#include "app/runner/GameSession.h"

#include <chrono>
#include <utility>
#include <vector>

#include "app/runner/CameraStick.h"
#include "app/runner/ContentTypes.h"
#include "app/runner/ReplayRecorder.h"
#include "config/RemoteConfigFile.h"
#include "engine/core/Assert.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsFrameSystem.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/setup/SceneSetup.h"
#include "framework/construction/BuildingFootprints.h"
#include "framework/construction/ConstructorBase.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "game/money/MoneyStackerGeneric.h"
#include "game/player/GamePlayer.h"
#include "game/world/IslandMaskController.h"
#include "services/PublisherServices.h"

namespace isles {
namespace {

// What the runners read of the running game: the balance from the save, the stack from the game player, the
// sites from the map, and a stick that turns with the camera the way the player's steering does.
class GameStateProbe final : public PrefsStateProbe {
 public:
  // No value means there is no player or stack to ask, which a caller can tell from an empty
  // stack's 0.
  std::optional<int> Carried(engine::World& world) const override {
    const ProductContainer* stack = Stack();
    if (stack == nullptr) return std::nullopt;
    return stack->productCount();
  }
  std::optional<std::map<std::string, int>> CarriedKinds(engine::World& world) const override {
    const ProductContainer* stack = Stack();
    if (stack == nullptr) return std::nullopt;
    std::map<std::string, int> kinds;
    for (const engine::Ref<ProductItem>& item : stack->products) {
      // Null items and items without a definition are left out. Two items of one definition name
      // and one of another give counts of 2 and 1.
      if (item && item->definition) ++kinds[item->definition->GetName()];
    }
    return kinds;
  }
  std::optional<int> Capacity(engine::World& world) const override {
    GamePlayer* player = Lazy::gamePlayer.Get();
    if (player == nullptr) return std::nullopt;
    auto* layout = player->GetNode().GetComponent<ProductContainerSequencerBase>();
    if (layout == nullptr) return std::nullopt;
    return layout->GetCapacity();
  }
  std::optional<int> Built(engine::World& world) const override {
    std::vector<ConstructorBase*> sites;
    world.FindComponents(sites, true);
    // A map without sites gives no value, since 0 would read as sites that are all unbuilt.
    if (sites.empty()) return std::nullopt;
    int built = 0;
    for (const ConstructorBase* site : sites) built += site->isBuilt() ? 1 : 0;
    return built;
  }
  std::optional<engine::Vec2> StickToward(engine::World& world, const engine::Vec3& worldDirection) const override {
    return CameraStick::For(worldDirection, CameraStick::MainCameraYaw());
  }

 private:
  static ProductContainer* Stack() {
    GamePlayer* player = Lazy::gamePlayer.Get();
    return player != nullptr ? player->container() : nullptr;
  }
};

}  // namespace

std::int64_t SystemClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

GameSession::GameSession(SessionOptions options)
    : options_(std::move(options)), probe_(std::make_unique<GameStateProbe>()) {
  // Held apart from options_ because the wipe happens once: OpenSave() clears it, and
  // StartNewGame() sets it again.
  newGamePending_ = options_.newGame;
}

GameSession::~GameSession() { Quit(); }

SessionStatus GameSession::Start() {
  ENGINE_ASSERT(world_ == nullptr && save_ == nullptr, "GameSession::Start called twice");
  RegisterContentTypes();
  // The developer cheats (a key that fills money piles...) exist only behind --cheats.
  MoneyStackerGeneric::cheatsEnabled = options_.cheats;
  IslandMaskController::cheatsEnabled = options_.cheats;
  // The root is process-wide: it is handed back at Quit, so whatever runs after this session (another
  // session, a test) finds the content it found before.
  if (!options_.contentRoot.empty()) {
    rootBeforeStart_ = engine::Resources::Root();
    engine::Resources::SetRoot(options_.contentRoot);
  }
  engine::SaveLock::Attempt attempt = engine::SaveLock::Acquire(options_.savePath);
  if (!attempt.lock) {
    Quit();
    return {false, 1, engine::SaveLock::InUseMessage(options_.savePath, attempt.holder) + "; it was not touched"};
  }
  lock_ = std::move(attempt.lock);
  OpenSave();
  recordedClockAtStart_ = engine::PrefsFrameSystem::ReadWallClock(kLastFrameClockKey);
  if (!options_.recordPath.empty()) {
    std::string why;
    recorder_ = ReplayRecorder::Begin(options_.recordPath, options_, *save_, &why);
    if (recorder_ == nullptr) {
      Quit();
      return {false, 2, why};
    }
  }
  SessionStatus status = StartWorld();
  if (!status.ok) {
    recorder_.reset();  // nothing ran: no replay
    CloseSave();
  }
  return status;
}

std::int64_t GameSession::WallClockNow() const {
  if (clockOverride_) return clockOverride_();
  return options_.wallClock ? options_.wallClock() : SystemClockMs();
}

void GameSession::OpenSave() {
  engine::SqlitePrefsStore::OpenResult opened = engine::SqlitePrefsStore::Open(options_.savePath);
  save_ = std::move(opened.store);
  saveStatus_ = opened.status;
  engine::Prefs::Use(save_.get());
  if (newGamePending_) {
    // Committed at once, so that a run that dies before its first frame still starts over.
    save_->DeleteAll();
    save_->EndFrame();
    // Cleared so that a later Restart() keeps the progress made since the wipe.
    newGamePending_ = false;
  }
}

void GameSession::CloseSave() {
  if (save_ == nullptr) return;
  save_->Sync();
  // Whatever the file still lacks is lost now: the store warns, the runner says how much play it was.
  if (save_->HasUnsavedChanges()) unsavedSeconds_ += totalSeconds_ - savedThrough_;
  savedThrough_ = totalSeconds_;
  engine::Prefs::Use(nullptr);
  save_.reset();
}

SessionStatus GameSession::StartWorld() {
  engine::WorldSettings settings;
  settings.seed = options_.seed;
  world_ = std::make_unique<engine::World>(settings);
  world_->GetSystem<engine::PrefsFrameSystem>().RecordWallClock(kLastFrameClockKey,
                                                                [this] { return WallClockNow(); });
  worldFrames_ = 0;
  worldSeconds_ = 0.0;

  // The publisher services end with each world, so every world sets them up again.
  PublisherSettings publisher = PublisherSettings::FromEnvironment();
  publisher.analyticsLogPath = AnalyticsLogPathBeside(options_.savePath);
  PublisherServices::Configure(std::move(publisher));
  if (!options_.remoteConfig.empty()) {
    const RemoteConfigFileResult tuning = RemoteConfigFile::Load(options_.remoteConfig);
    if (!tuning.loaded) {
      EndWorld();
      return {false, 2, "--remote-config " + options_.remoteConfig.string() + ": not a file of tuning values"};
    }
  }

  loadedScene_ = options_.scene;
  if (!engine::Resources::Exists(loadedScene_)) {
    if (loadedScene_ != kMainScene) {
      EndWorld();
      return {false, 2, "no scene " + engine::Resources::FileOf(loadedScene_)};
    }
    loadedScene_ = kDemoScene;
  }
  // Loaded in full and checked, then its navigation baked (or read from the cache), with the ground of every
  // building the map can raise kept apart, so that walkers go round each from the moment it stands.
  engine::SceneSetupOptions setup;
  setup.plannedSolids = &GatherPlannedBuildingSolids;
  const engine::LoadResult loaded = engine::LoadScene(*world_, loadedScene_, setup);
  if (!loaded) {
    EndWorld();
    std::string message = loaded.Message();
    while (!message.empty() && message.back() == '\n') message.pop_back();
    return {false, 2, message};
  }
  if (recorder_ != nullptr) recorder_->Attach(*world_);
  return {};
}

void GameSession::EndWorld() {
  if (world_ == nullptr) return;
  // Ending the world commits what its last frame wrote (PrefsFrameSystem).
  world_.reset();
  // Synced after the world is gone, so that its last commit is included.
  if (save_ != nullptr) save_->Sync();
}

void GameSession::Step(float dt) {
  ENGINE_ASSERT(world_ != nullptr, "GameSession::Step without a running world");
  if (recorder_ != nullptr) recorder_->BeforeStep(*world_, dt);
  world_->Tick(dt);
  ++worldFrames_;
  ++totalFrames_;
  worldSeconds_ += dt;
  totalSeconds_ += dt;
  if (recorder_ != nullptr && save_ != nullptr) recorder_->AfterStep(*world_, *save_, totalSeconds_);
  if (save_ != nullptr && !save_->HasUnsavedChanges()) savedThrough_ = totalSeconds_;
}

void GameSession::OnFocusChanged(bool focused) {
  if (world_ == nullptr) return;
  if (recorder_ != nullptr) recorder_->NoteFocus(focused);
  world_->SetApplicationFocus(focused);
  if (recorder_ != nullptr) recorder_->FocusDelivered();
  // What the focus hooks stored must survive the app being killed in the background.
  if (!focused && save_ != nullptr) save_->Sync();
}

void GameSession::OnOverlayOpened(std::string_view resource) {
  if (recorder_ != nullptr) recorder_->NoteOverlay(true, resource);
}

void GameSession::OnOverlayClosed() {
  if (recorder_ != nullptr) recorder_->NoteOverlay(false, {});
}

SessionStatus GameSession::Restart() {
  ENGINE_ASSERT(save_ != nullptr, "GameSession::Restart before Start");
  if (recorder_ != nullptr) recorder_->NoteRestart(newGamePending_);
  EndWorld();
  CloseSave();
  OpenSave();
  SessionStatus status = StartWorld();
  if (!status.ok) CloseSave();
  return status;
}

SessionStatus GameSession::StartNewGame() {
  // The wipe itself waits for OpenSave(), after the old world has ended. Wiping sooner would let
  // that world's last commit write into the fresh save.
  newGamePending_ = true;
  return Restart();
}

void GameSession::Quit() {
  // The replay ends on the state the world leaves, before the world does.
  if (recorder_ != nullptr) recorder_->Finish(world_.get(), save_.get());
  EndWorld();
  recorder_.reset();
  CloseSave();
  lock_.reset();
  if (rootBeforeStart_) engine::Resources::SetRoot(*std::exchange(rootBeforeStart_, std::nullopt));
}

engine::World& GameSession::World() {
  ENGINE_ASSERT(world_ != nullptr, "GameSession::World without a running world");
  return *world_;
}

engine::SqlitePrefsStore& GameSession::Save() {
  ENGINE_ASSERT(save_ != nullptr, "GameSession::Save without an open save");
  return *save_;
}

void GameSession::UseProbe(std::unique_ptr<StateProbe> probe) {
  // Probe() dereferences the pointer unchecked, so it must never become null.
  ENGINE_ASSERT(probe != nullptr, "GameSession::UseProbe(nullptr)");
  probe_ = std::move(probe);
}

}  // namespace isles
