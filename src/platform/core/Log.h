// The engine's log (spdlog, to standard error) with an in-memory capture that tests and the
// automation script read. Lines are tagged: LOG_WARN("AUDIO: missing clip '{}' on '{}'", clip, owner).
#pragma once

#include <spdlog/spdlog.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  // Installs the stderr sink and the capture; safe to call more than once.
  static void Init();
  static spdlog::logger& logger();
  // Every line written since start or the last Clear (message text only, no prefix).
  static const std::vector<std::string>& lines();
  static bool Contains(std::string_view text);
  static std::size_t Count(std::string_view text);
  static void Clear();
  // Keeps the capture bounded for long sessions in the window.
  static void SetCaptureLimit(std::size_t maxLines);
  // Quiet mode for benchmarks: lines are captured but not printed.
  static void SetEcho(bool on);
};

// Outside text (server replies, file names, script lines) as it may enter a log line: control
// characters, line separators, stray bytes and backslashes escaped, so that no text can start a
// line of its own or forge one.
std::string Escaped(std::string_view text);

}  // namespace engine

#define LOG_DEBUG(...) ::engine::Log::logger().debug(__VA_ARGS__)
#define LOG_INFO(...) ::engine::Log::logger().info(__VA_ARGS__)
#define LOG_WARN(...) ::engine::Log::logger().warn(__VA_ARGS__)
#define LOG_ERROR(...) ::engine::Log::logger().error(__VA_ARGS__)
