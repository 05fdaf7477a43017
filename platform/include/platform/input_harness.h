// Feeding the input snapshot without a person or a device, for tests and scripted
// runs: what is fed counts as if SDL had reported it, and is seen from the next
// message pump on, in the order fed.
#pragma once
#include "platform/api.h"

namespace plat PLATFORM_API {
namespace harness {

// A key (SDL scancode number) goes down or up. Down after up is one stroke.
void FeedKey(int key, bool down);
// A mouse button (SDL number) is clicked.
void FeedMouseClick(int button);
// Runs the event pump once, as a loop pass's PeekMessage does.
void Pump();

}  // namespace harness
}  // namespace plat
