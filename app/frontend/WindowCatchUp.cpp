// PlayOutTimeAwayInWindow: the window's catch-up after a time away — the world played out with nobody at the
// controls, the catch-up screen drawn a few times a second in between, then the summary popup.
#include <SDL.h>

#include <cstdio>

#include "app/frontend/CatchUpScreen.h"
#include "app/frontend/Renderer.h"
#include "app/frontend/Window.h"
#include "app/frontend/WindowCatchUp.h"
#include "app/runner/GameSession.h"
#include "app/runner/OfflineCatchUp.h"
#include "app/runner/OfflineSummaryText.h"
#include "app/runner/StopSignal.h"
#include "game/ui/OfflineSummaryPopup.h"

namespace isles {
namespace {

// Between two pictures of the screen: a few pictures a second are enough for a bar, and every moment spent
// drawing is one not spent playing.
constexpr double kSecondsBetweenPictures = 0.2;

// True when the event asks to skip; `quit` is set when it asks to close the window.
bool AsksToSkip(const SDL_Event& event, const Window& window, const CatchUpScreen& screen, bool& quit) {
  const float height = static_cast<float>(window.DrawableHeight());
  switch (event.type) {
    case SDL_QUIT: quit = true; return true;
    case SDL_KEYDOWN: {
      const SDL_Scancode key = event.key.keysym.scancode;
      return key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_SPACE ||
             key == SDL_SCANCODE_AC_BACK;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      return screen.HitsSkip(engine::Vec2((event.button.x + 0.5f) * window.PixelScaleX(),
                                          height - (event.button.y + 0.5f) * window.PixelScaleY()));
    case SDL_FINGERDOWN:
      return screen.HitsSkip(engine::Vec2(event.tfinger.x * static_cast<float>(window.DrawableWidth()),
                                          height - event.tfinger.y * height));
    default: return false;
  }
}

}  // namespace

bool PlayOutTimeAwayInWindow(Window& window, Renderer& renderer, GameSession& session,
                             const OfflineSettings& settings) {
  const std::optional<double> seconds = OfflineCatchUp::SecondsToPlay(session, settings);
  if (!seconds) return true;
  OfflineCatchUp catchUp(session, *seconds);
  bool quit = false;
  bool more = true;
  while (more) {
    const int w = window.DrawableWidth(), h = window.DrawableHeight();
    const CatchUpScreen screen = CatchUpScreen::For(w, h, window.PixelScaleX());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (AsksToSkip(event, window, screen, quit) && !quit) catchUp.Skip();
    }
    if (quit || session.WantsQuit() || StopRequested()) {
      quit = true;
      break;
    }
    const double fraction =
        catchUp.PlannedSeconds() > 0.0 ? catchUp.PlayedSeconds() / catchUp.PlannedSeconds() : 1.0;
    renderer.RenderCatchUp(screen, AwayProgressText(catchUp.PlayedSeconds(), catchUp.PlannedSeconds()),
                           static_cast<float>(fraction), w, h);
    window.Swap();
    more = !catchUp.Done() && catchUp.Run(kSecondsBetweenPictures);
  }
  // Closing the window keeps what is left for the next start.
  const OfflineSummary& summary = quit ? catchUp.Interrupt() : catchUp.Finish();
  std::printf("%s\n", OfflineSummaryJson(summary).c_str());
  std::fflush(stdout);
  if (quit || !session.IsRunning()) return false;
  OfflineSummaryPopup::Show(OfflineSummarySubtitle(summary), OfflineSummaryBody(summary));
  return true;
}

}  // namespace isles
