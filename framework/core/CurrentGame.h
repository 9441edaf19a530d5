#pragma once
// CurrentGame: the player-wide values, each read from and written straight to the prefs store under a fixed
// key (no cache, no save step). The setters also bring the screen along: money and island refresh the
// heads-up display, tickets refresh the road signs and the display's ticket count, the switches drive
// haptics, the master volume and the music.
// A missing display (or no world) makes that side effect do nothing; the value is still stored.
namespace isles {

class CurrentGame {
 public:
  CurrentGame() = delete;

  static int money();  // "money", 30 on a fresh store
  static void SetMoney(int value);
  static int island();  // "island", 1
  static void SetIsland(int value);
  static int ticket();  // "ticket", 0
  static void SetTicket(int value);
  static bool vibrate();  // "vibrate", stored 1 = on (the default)
  static void SetVibrate(bool value);
  static bool SoundFx();  // "SoundFx", stored 1 = on (the default)
  static void SetSoundFx(bool value);
  static bool music();  // "Music", stored 1 = on (the default); the sound switch silences it too
  static void SetMusic(bool value);

  // Puts the stored switches into effect in the current world (the master volume, haptics) without writing
  // them: a new world starts with sound and haptics on, whatever the player chose last time.
  static void ApplySwitches();
};

}  // namespace isles
