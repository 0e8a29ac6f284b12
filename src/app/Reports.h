// The JSON lines with which the automation script reports what the engine holds: what the last
// repaint drew, the state and statics, the objects, the busy indicator, the sounds asked for.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"

namespace app {

// One line per draw command: the screen-space elements first, then the GUI, in draw order;
// rectangles in screen pixels (origin top-left) with two decimals.
void WriteTexts(const engine::Engine& engine, std::ostream& out);
// The pixel rectangles at which the last repaint drew elements named `name`, in draw order.
std::vector<engine::Rect> DrawnRects(const engine::Engine& engine, std::string_view name);
// The captions and labels of the last repaint, in draw order (empty ones left out).
std::vector<std::string> DrawnTexts(const engine::Engine& engine);

// One object: scene, index, frame, time, timeScale, then every registered static by "Class.field".
void WriteState(const engine::Engine& engine, std::ostream& out);
// One line per active object: name, tag, layer, position and, for an animated one, its clip.
void WriteObjects(const engine::Engine& engine, std::ostream& out);
void WriteBusy(engine::Engine& engine, std::ostream& out);
// The clip an animated object plays or blends into ("" when it has no animation).
std::string ObjectClip(const engine::GameObject& obj);
// One line per request in the audio bus history.
void WriteSounds(engine::Engine& engine, std::ostream& out);

// "682.00": a pixel figure as `texts` prints it (null when not finite).
std::string FormatPixels(float value);

}  // namespace app
