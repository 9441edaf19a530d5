/*
 * Keeps the player-wide values in the prefs store and carries each change to the parts of the game
 * that show or obey it. Getters read the store on each call, so a setter's effect is visible to
 * the next reader without a save step. The three switches share small Apply helpers, which
 * ApplySwitches also runs from the stored values when GameManager wakes.
 */
#include "framework/core/CurrentGame.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/Lazy.h"
#include "game/money/RoadMoneyInteractor.h"
#include "game/ui/AudioManager.h"
#include "game/ui/MainHud.h"
#include "game/world/PlayStats.h"

namespace isles {

int CurrentGame::money() { return engine::Prefs::GetInt("money", 30); }

// The change is counted before the new value is stored, because money() reads the store: going
// from 30 to 50 counts 20, whereas storing first would count 0. Spending counts a negative amount.
void CurrentGame::SetMoney(int value) {
  PlayStats::CountMoney(value - money());
  engine::Prefs::SetInt("money", value);
  if (MainHud* hud = Lazy::mainHud.Get()) hud->SetMoneyText(value);
}

int CurrentGame::island() { return engine::Prefs::GetInt("island", 1); }

void CurrentGame::SetIsland(int value) {
  engine::Prefs::SetInt("island", value);
  if (MainHud* hud = Lazy::mainHud.Get()) hud->SetIslandText(value);
}

int CurrentGame::ticket() { return engine::Prefs::GetInt("ticket", 0); }

// Stored before the refresh, so whatever reads ticket() during RefreshAll gets the new count.
void CurrentGame::SetTicket(int value) {
  engine::Prefs::SetInt("ticket", value);
  RoadMoneyInteractor::RefreshAll();
  if (MainHud* hud = Lazy::mainHud.Get()) hud->SetTicketText(value);
}

namespace {

void ApplyVibrate(bool value) {
  if (engine::World* world = engine::World::Current()) world->GetSystem<engine::Haptics>().SetEnabled(value);
}

// Works on the mixer's master volume, so off means volume 0, not stopped sounds.
void ApplySoundFx(bool value) {
  if (engine::World* world = engine::World::Current()) {
    world->GetSystem<engine::AudioMixer>().SetMasterVolume(value ? 1.0f : 0.0f);
  }
}

void ApplyMusic(bool value) { AudioManager::SetMusicOn(value); }

}  // namespace

// Only a stored 1 reads as on; any other number counts as off.
bool CurrentGame::vibrate() { return engine::Prefs::GetInt("vibrate", 1) == 1; }

void CurrentGame::SetVibrate(bool value) {
  ApplyVibrate(value);
  engine::Prefs::SetInt("vibrate", value ? 1 : 0);
}

bool CurrentGame::SoundFx() { return engine::Prefs::GetInt("SoundFx", 1) == 1; }

void CurrentGame::SetSoundFx(bool value) {
  ApplySoundFx(value);
  engine::Prefs::SetInt("SoundFx", value ? 1 : 0);
}

bool CurrentGame::music() { return engine::Prefs::GetInt("Music", 1) == 1; }

void CurrentGame::SetMusic(bool value) {
  ApplyMusic(value);
  engine::Prefs::SetInt("Music", value ? 1 : 0);
}

// Goes through the helpers, not the setters, so that starting a world does not write prefs.
void CurrentGame::ApplySwitches() {
  ApplyVibrate(vibrate());
  ApplySoundFx(SoundFx());
  ApplyMusic(music());
}

}  // namespace isles
