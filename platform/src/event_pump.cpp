/*
 * Drains SDL's queue, serves the window requests and commits the input, in that order; before
 * video or input has started it only commits. Observers are pairs of function and context in one
 * list, edited by the add and remove functions.
 */
#include "event_pump.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "input_snapshot.h"
#include "platform/input_harness.h"
#include "platform/sdl_window.h"
#include "sdl_api.h"
#include "window_state.h"

namespace plat {
namespace {

using Observer = std::pair<SdlEventObserver, void*>;

std::vector<Observer>& Observers() {
  // Never freed, so the list stays usable while static objects are destroyed at exit.
  static auto* list = new std::vector<Observer>;
  return *list;
}

}  // namespace

namespace detail {

void PumpEvents() {
  const bool video = wnd::VideoStarted();
  if (video && wnd::CurrentThreadId() != wnd::WindowThread()) return;
  if (video || InputStarted()) {
    SDL_Event e;
    while (Sdl().PollEvent(&e)) {
      // An observer removed during this event may still get it, from the copy.
      std::vector<Observer> observers = Observers();  // an observer may remove itself
      for (auto& [observer, context] : observers) observer(e, context);
      if (video) wnd::Translate(e);
    }
    if (video) wnd::ServeRequests();
  }
  CommitInput();
}

}  // namespace detail

void AddSdlEventObserver(SdlEventObserver observer, void* context) { Observers().emplace_back(observer, context); }

void RemoveSdlEventObserver(SdlEventObserver observer, void* context) {
  auto& list = Observers();
  // Function and context must both match; every equal pair goes.
  list.erase(std::remove(list.begin(), list.end(), Observer{observer, context}), list.end());
}

void harness::Pump() { detail::PumpEvents(); }

}  // namespace plat
