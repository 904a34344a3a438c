/*
 * Feeds hand-made SDL events to FocusPause and checks both the resulting state and the return
 * value of Handle, which is true when an event changes that state. No window is opened.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/desktop/FocusPause.h"

namespace {

// The rest of the event stays zero, window id included.
SDL_Event WindowEvent(Uint8 kind) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = kind;
  return event;
}

SDL_Event AppEvent(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

TEST(FocusPauseTest, TheGameStopsWhileAwayAndGoesOnWhenBack) {
  const struct {
    SDL_Event away;
    SDL_Event back;
  } cases[] = {
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
      {WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
      {AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)},
  };
  // A fresh FocusPause per pair keeps one case from leaking into the next. The hidden window comes
  // back through a focus gain, so the returning event need not mirror the leaving one.
  for (const auto& c : cases) {
    OrvikDesktop::FocusPause pause;
    EXPECT_TRUE(pause.Handle(c.away));
    EXPECT_TRUE(pause.paused());
    // A second "away" changes nothing: one pause, one resume.
    EXPECT_FALSE(pause.Handle(c.away));
    EXPECT_TRUE(pause.Handle(c.back));
    EXPECT_FALSE(pause.paused());
    EXPECT_FALSE(pause.Handle(c.back));
  }
}

TEST(FocusPauseTest, OtherEventsLeaveTheGameRunning) {
  OrvikDesktop::FocusPause pause;
  for (const SDL_Event& event : {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), WindowEvent(SDL_WINDOWEVENT_MOVED),
                                 AppEvent(SDL_MOUSEBUTTONDOWN), AppEvent(SDL_KEYDOWN)}) {
    EXPECT_FALSE(pause.Handle(event));
    EXPECT_FALSE(pause.paused());
  }
}

}  // namespace
