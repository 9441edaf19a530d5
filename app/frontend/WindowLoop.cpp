// RunWindow: the game in a window — events, stepping, sound, drawing and the frame cap.
#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/frontend/AudioOutput.h"
#include "app/frontend/FrameStats.h"
#include "app/frontend/FrontEnd.h"
#include "app/frontend/GameControllers.h"
#include "app/frontend/NewGameConfirm.h"
#include "app/frontend/Renderer.h"
#include "app/frontend/Window.h"
#include "app/frontend/WindowCatchUp.h"
#include "app/frontend/WindowInput.h"
#include "app/runner/GameSession.h"
#include "app/runner/StopSignal.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiSystem.h"

namespace isles {
namespace {

constexpr double kMaxStepSeconds = 0.1;  // a long stall (a drag of the window) steps as one short frame
// Low, but not zero: the loop must keep polling to notice that the focus has come back.
constexpr int kPausedFps = 10;

// Tells the engine the drawable's size and density, and notices when the game asks for another size.
class ScreenLink {
 public:
  // Works in both directions, and the order matters: a size the game asked for is read first,
  // before Screen::Set overwrites it with the drawable's. A `version_` of 0 means nothing has been
  // recorded yet, so the first call only reports the window's size.
  void Update(Window& window, engine::World* world) {
    const int w = window.DrawableWidth(), h = window.DrawableHeight();
    // A drawable without area is ignored and the last size stands.
    if (w <= 0 || h <= 0) return;
    if (engine::Screen::Version() != version_ && version_ != 0 &&
        (engine::Screen::Width() != w || engine::Screen::Height() != h)) {
      // The game asked for a resolution: a window of that many pixels (fullscreen modes fill the display).
      const engine::FullScreenMode mode = engine::Screen::GetFullScreenMode();
      window.SetFullscreen(mode != engine::FullScreenMode::Windowed);
      // Screen sizes are pixels and Resize takes points: 1080x1920 at a pixel scale of 2 asks for
      // 540x960.
      if (mode == engine::FullScreenMode::Windowed)
        window.Resize(static_cast<int>(engine::Screen::Width() / window.PixelScaleX()),
                      static_cast<int>(engine::Screen::Height() / window.PixelScaleY()));
    }
    // w and h were read before any resize above, so the engine goes back to the old size for now
    // and gets the new one in a later update, once the drawable has it.
    if (w != width_ || h != height_ || engine::Screen::Width() != w || engine::Screen::Height() != h) {
      width_ = w;
      height_ = h;
      engine::Screen::Set(w, h, window.Dpi());
    }
    // Read after Set, so that a version changed by Set itself does not pass for a request from the
    // game next time.
    version_ = engine::Screen::Version();
    if (world != nullptr) {
      auto& ui = world->GetSystem<engine::UiSystem>();
      const engine::Vec2 size(static_cast<float>(w), static_cast<float>(h));
      // Compared with the UI's own size, not with width_ and height_, so a new world gets its size
      // even when the window has not changed.
      if (ui.GetScreenSize() != size) ui.SetScreenSize(size);
    }
  }

 private:
  int width_ = 0, height_ = 0;
  std::uint32_t version_ = 0;
};

// Turns the world's haptic counts into controller rumble (counting, not subscribing: worlds come and go).
class HapticsLink {
 public:
  // Rumbles on the difference since the last call, at most once: taps going from 3 to 5 give one
  // light tap, and a failure in the same frame takes its place. A different world, or a count that
  // went down, is only recorded, so that its earlier counts set nothing off.
  void Update(engine::World* world, GameControllers& pads) {
    const auto* haptics = world != nullptr ? world->FindSystem<engine::Haptics>() : nullptr;
    const int taps = haptics != nullptr ? haptics->LightTapCount() : 0;
    const int failures = haptics != nullptr ? haptics->FailureCount() : 0;
    if (world == world_ && taps >= taps_ && failures >= failures_) {
      if (failures > failures_) {
        pads.Rumble(engine::HapticPattern::Failure);
      } else if (taps > taps_) {
        pads.Rumble(engine::HapticPattern::LightTap);
      }
    }
    world_ = world;
    taps_ = taps;
    failures_ = failures;
  }

 private:
  const engine::World* world_ = nullptr;
  int taps_ = 0, failures_ = 0;
};

// The battery-saver switch as the save keeps it (F4); --battery-saver turns it on for the run.
constexpr const char* kBatterySaverKey = "BatterySaver";
constexpr int kBatterySaverFps = 30;

// The battery saver overrides the world's own target, even a lower one. Otherwise a target of 45
// stays 45, 120 is cut to 60, and zero or a negative value means 60.
int FrameCap(bool batterySaver, engine::World* world) {
  if (batterySaver) return kBatterySaverFps;
  const int target = world != nullptr ? world->GetTime().targetFrameRate : 60;
  return target > 0 ? std::min(target, 60) : 60;
}

}  // namespace

// Returns 1 only when the window or the renderer could not start; the session is then left as it
// is, so that the caller can go on with it headless. Once the loop has been reached the result is
// 0, even if starting a new game failed.
int RunWindow(const WindowOptions& options, GameSession& session) {
  Window window;
  Window::Options windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.title = options.title;
  if (!window.Open(windowOptions)) return 1;
  // Asks Swap to wait for the display's refresh; the delay at the end of the loop keeps the cap
  // where that wait does not happen.
  window.SetSwapInterval(1);

  {
    // This inner scope ends before session.Quit() and before the window goes, so the renderer is
    // destroyed while its OpenGL context still exists.
    Renderer renderer;
    if (!renderer.Create()) {
      engine::Log::Error("window", "the renderer could not start");
      return 1;
    }
    AudioOutput audio;
    audio.Open();
    GameControllers pads;
    pads.Open();
    WindowInput input;
    ScreenLink screen;
    HapticsLink haptics;
    FrameStats stats;
    OverlayExtras extras;
    bool showStats = options.showStats;
    // The command-line flag is not written to the preferences; F4 stores the new state, whichever
    // of the two had turned the saver on.
    bool batterySaver = options.batterySaver || engine::Prefs::GetInt(kBatterySaverKey, 0) == 1;
    NewGameConfirm confirm;
    bool confirmPending = options.confirmNewGame;
    bool paused = false;
    // Gives the engine the real size before the catch-up below runs the world.
    screen.Update(window, session.GetWorld());
    // A run that asks first whether to start over plays nothing out: the answer may wipe it all.
    bool running = options.confirmNewGame || PlayOutTimeAwayInWindow(window, renderer, session, options.offline);
    const bool replaying = static_cast<bool>(options.replayStep);
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    // Read after the catch-up, so the time that took does not count towards the first frame.
    Uint64 last = SDL_GetPerformanceCounter();
    double statsRefresh = 0.0;

    while (running) {
      const Uint64 frameStart = SDL_GetPerformanceCounter();
      // A frame that follows a 0.4 s stall steps 0.1 s; the rest is dropped, not made up later.
      const double dt = std::min(kMaxStepSeconds, static_cast<double>(frameStart - last) / ticks);
      last = frameStart;

      engine::World* world = session.GetWorld();
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        pads.HandleEvent(event);
        if (event.type == SDL_QUIT) {
          running = false;
        } else if (event.type == SDL_WINDOWEVENT) {
          const Uint8 what = event.window.event;
          if (replaying) {
            // The recording decides focus; the watcher's window does not.
          } else if ((what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED) && !paused) {
            // Minimizing can bring both a minimize and a focus event; the flag lets only the first
            // of them act, and likewise on the way back.
            paused = true;
            // Keys let go while another window has the focus may send no release here, and would
            // otherwise still be held on return.
            input.ReleaseAll(world);
            audio.SetPaused(true);
            session.OnFocusChanged(false);
          } else if ((what == SDL_WINDOWEVENT_FOCUS_GAINED || what == SDL_WINDOWEVENT_RESTORED) && paused) {
            paused = false;
            audio.SetPaused(false);
            session.OnFocusChanged(true);
            last = SDL_GetPerformanceCounter();  // the pause is not a long frame
          }
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                   event.key.keysym.scancode == SDL_SCANCODE_F3) {
          showStats = !showStats;
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                   event.key.keysym.scancode == SDL_SCANCODE_F4) {
          batterySaver = !batterySaver;
          engine::Prefs::SetInt(kBatterySaverKey, batterySaver ? 1 : 0);
        } else if (confirm.IsOpen() && event.type == SDL_KEYDOWN && event.key.repeat == 0) {
          const SDL_Scancode key = event.key.keysym.scancode;
          if (key == SDL_SCANCODE_Y || key == SDL_SCANCODE_RETURN) confirm.AnswerWithKey(true);
          if (key == SDL_SCANCODE_N || key == SDL_SCANCODE_ESCAPE) confirm.AnswerWithKey(false);
          // Only presses stop here. Releases still go on to the input, so a key held when the
          // question opened does not stay down.
          continue;  // the question takes the keyboard while it is open
        }
        if (!paused && !replaying) input.HandleEvent(event, world, window);
      }
      // Ctrl-C: the runner's signal handler may have taken SIGINT before SDL could turn it into a quit event.
      if (session.WantsQuit() || StopRequested()) running = false;
      if (!running) break;

      // Waits for a world to put the question in, then tries once, whether or not the question
      // opens.
      if (confirmPending && world != nullptr) {
        confirmPending = false;
        if (confirm.Open(*world))
          session.OnOverlayOpened(NewGameConfirm::kTemplate);
        else
          engine::Log::Warning("window", "--new-game: no question to ask; the save is kept");
      }
      const NewGameConfirm::Answer answer = confirm.Poll();
      // Pairs with OnOverlayOpened above and comes before a new game is started.
      if (answer != NewGameConfirm::Answer::None) session.OnOverlayClosed();
      switch (answer) {
        case NewGameConfirm::Answer::Yes: {
          // Has to happen while `world` is still the one that the keys and pointers belong to.
          input.ReleaseAll(world);
          const SessionStatus status = session.StartNewGame();
          if (!status.ok) {
            engine::Log::Error("window", status.message);
            running = false;
          }
          // Starting over can replace the world, and the rest of the frame must not use the old
          // pointer.
          world = session.GetWorld();
          break;
        }
        case NewGameConfirm::Answer::No:
        case NewGameConfirm::Answer::None: break;
      }
      if (!running) break;

      screen.Update(window, world);
      if (replaying && world != nullptr) {
        // The recording sets the pace, so dt is not used. When it ends, this frame is still drawn
        // before the loop stops.
        if (!options.replayStep()) running = false;
      } else if (!paused && world != nullptr) {
        // Comes before the step, so that the held direction counts in this very frame.
        input.BeginFrame(world, pads.Direction());
        // If the clock has not moved, a normal frame of 1/60 s is stepped instead of one of zero
        // length.
        const float step = static_cast<float>(dt > 0.0 ? dt : 1.0 / 60.0);
        if (options.beforeStep) options.beforeStep(step);
        session.Step(step);
      }
      // Asked again because the step, live or replayed, may have changed the session's world.
      world = session.GetWorld();
      haptics.Update(world, pads);
      audio.Update(paused ? nullptr : world);

      const int w = window.DrawableWidth(), h = window.DrawableHeight();
      extras.uiScale = window.PixelScaleX();
      extras.joystick = false;
      if (const engine::VirtualJoystick* stick = input.SteeredStick()) {
        extras.joystick = true;
        extras.joystickCenter = stick->PressOrigin();
        extras.joystickKnob = stick->PressOrigin() + stick->HandleOffset();
        extras.joystickRadius = stick->radius;
      }
      statsRefresh -= dt;
      if (!showStats) {
        // The empty text also makes F3 show fresh numbers at once, without waiting out the refresh
        // interval.
        extras.stats.clear();
      } else if (statsRefresh <= 0.0 || extras.stats.empty()) {
        extras.stats = stats.Text();  // four times a second: readable, and no string built every frame
        statsRefresh = 0.25;
      }
      FrameResult drawn;
      // Without a world nothing is drawn and the counts keep their defaults, but the swap and the
      // frame cap still run.
      if (world != nullptr) drawn = renderer.Render(*world, w, h, extras);
      window.Swap();

      const int fps = paused ? kPausedFps : FrameCap(batterySaver, world);
      const double budget = 1.0 / fps;
      // Taken after Swap, so a wait for the display counts as used time and is not slept a second
      // time.
      const double used = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticks;
      // At 60 fps the budget is about 16.67 ms; with 10.2 ms used the remainder of 6.47 is cut to
      // a sleep of 6 ms. While paused the budget is 100 ms.
      if (used < budget) SDL_Delay(static_cast<Uint32>((budget - used) * 1000.0));
      // The first value is the whole frame with its sleep, the second only the part before it.
      stats.AddFrame(static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticks, used, drawn.drawCalls,
                     drawn.instances);
    }
  }
  session.Quit();
  return 0;
}

}  // namespace isles
