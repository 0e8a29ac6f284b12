// The fixed virtual frame every screen lays itself out in, stretched to the screen per axis
// (no letterboxing). A screen calls Begin at the start of its GUI pass and End at its end.
#pragma once

#include "platform/gui/Gui.h"
#include "platform/core/Math.h"

namespace frame {

// scale = (screen width / originalWidth, screen height / originalHeight, 1); the GUI matrix in
// force is returned so that End can restore it.
engine::GuiMatrix BeginScaledFrame(float originalWidth, float originalHeight, engine::Vector3& scale);
void EndScaledFrame(const engine::GuiMatrix& saved);

}  // namespace frame
