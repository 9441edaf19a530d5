#pragma once
// SoundBank: the game's sound effects, synthesized when the bank is made (no sample files): mono floats at
// kSampleRate, found by clip name. The music takes far longer to make than the rest, so it is made on a thread
// of its own while the game opens: until Poll() finds it done, the music is silent (no samples). A name is matched by the first keyword it contains (lower-cased), so
// content may name its clips as it likes (the music is checked first):
//
//   chop      "chop" "axe" "tree" "cut"           an axe biting into wood
//   mine      "mine" "pick" "rock" "hit"          a pick striking rock
//   stone     "stone" "brick"                     stone set down on stone (hand-overs)
//   wood      "log" "plank" "wood"                a wooden knock (hand-overs)
//   coin      "coin" "money" "cash" "sell" "gold" two bright coin pings
//   fanfare   "build" "fanfare" "unlock" "complete" "success" "level" "win"
//   footsteps "step" "walk" "foot" "run"          a loop of two soft steps
//   motor     "motor" "segway" "hum" "engine" "ride" "scooter"   a seamless humming loop
//   click     "click" "button" "tap" "ui"         a short UI tick
//   pop       "pop" "bubble" "spawn" "appear"
//   chest     "chest" "treasure" "open"           a creak and a sparkle
//   ticket    "ticket" "voucher"                  a paper flick and a rising bell chime
//   cheer     "rescue" "join" "cheer" "hooray"    a new crew member's "hey!"
//   error     "error" "fail" "deny" "wrong" "full"
//   music     "music" "song" "theme"              the background tune, a seamless loop (MusicLoop)
//   blip      anything else
#include <future>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace isles {

struct SoundSamples {
  std::string kind;
  std::vector<float> samples;  // mono, -1..1
  bool loopable = false;       // made to repeat without a seam
};

class SoundBank {
 public:
  static constexpr int kSampleRate = 44100;

  SoundBank();  // going away waits for the music's thread
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // The sound for a clip name (remembered per name).
  const SoundSamples& Find(std::string_view clipName);
  const SoundSamples& Kind(std::string_view kind) const;
  static std::string_view KindForName(std::string_view clipName);

  // Takes the music in once its thread is done; call it before mixing. WaitForMusic() waits for it.
  void Poll();
  void WaitForMusic();

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<SoundSamples> sounds_;  // never resized after the constructor: Find() hands out pointers
  std::future<std::vector<float>> music_;
  std::unordered_map<std::string, const SoundSamples*, StringHash, std::equal_to<>> byName_;
};

}  // namespace isles
