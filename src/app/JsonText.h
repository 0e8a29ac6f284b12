// nlohmann-json helpers shared by the automation runner's .cpp files (kept out of headers that
// others include: the library is slow to compile).
#pragma once

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Statics.h"

namespace app {

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as the same float (0.1f prints 0.1, not 0.10000000149).
inline Json JsonFloat(float value) {
  if (!std::isfinite(value)) return nullptr;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return double(value);
  return std::strtod(std::string(buf, end).c_str(), nullptr);
}

inline Json JsonStatic(const engine::StaticValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, float>)
          return JsonFloat(v);
        else
          return v;
      },
      value);
}

// One line of output; text that is not UTF-8 is replaced rather than thrown over.
inline std::string JsonLine(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace app
