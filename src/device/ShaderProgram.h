// Compiles and links a vertex + fragment program; on failure logs the driver's message and
// returns an empty handle.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "device/GlObjects.h"

namespace device {

GlProgram LinkProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);

// A shader's source with the names of the bits set in `features` defined just after its version line.
std::string WithDefines(std::string_view source, unsigned features,
                        std::span<const std::pair<unsigned, const char*>> names);

}  // namespace device
