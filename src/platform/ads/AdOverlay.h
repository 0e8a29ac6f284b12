// The full-screen test advertisement page shown while the local ad network has an ad up: what it
// draws, and its close button, which is the only thing the player can touch meanwhile.
#pragma once

#include "platform/ads/AdNetwork.h"
#include "platform/core/Device.h"
#include "platform/render/DrawList.h"
#include "platform/core/Input.h"

namespace engine {

// Pixels, origin top-left.
Rect AdCloseButtonRect(ScreenSize screen);
DrawList BuildAdOverlay(const AdOnScreen& ad, ScreenSize screen);
// A touch that begins on an offered close button closes the ad; true when it did.
bool HandleAdOverlayTouches(AdNetwork& network, const InputFrame& input, ScreenSize screen);

}  // namespace engine
