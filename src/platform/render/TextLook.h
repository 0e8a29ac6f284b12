// How text sits in its rectangle and how heavy it is, for the GUI, the draw list and the fonts.
#pragma once

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold };

}  // namespace engine
