// Compiles and links a vertex + fragment program; on failure logs the driver's message and
// returns an empty handle.
#pragma once

#include <string_view>

#include "device/GlObjects.h"

namespace device {

GlProgram LinkProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);

}  // namespace device
