/*
 * Passes each log message to two sinks: one prints it to standard error while echo is on, the
 * other stores its text in memory for Contains and Count to search. The logger is built on first
 * use, and the sinks and the query functions share one Capture. Nothing here takes a lock, so
 * logging and reading the capture must stay on one thread. Escaped stands apart and prepares
 * outside text before it is logged.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>

namespace engine {

namespace {

struct Capture {
  std::vector<std::string> lines;
  std::size_t limit = 20000;
  bool echo = true;
};

Capture& capture() {
  static Capture c;
  return c;
}

class CaptureSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    auto& c = capture();
    // Dropping the older half at once spreads the cost of shifting the vector over many messages.
    // At the default limit, 20000 lines shrink to 10000 before the new one is added. The floor of
    // 16 in SetCaptureLimit keeps the half from being empty.
    if (c.lines.size() >= c.limit) c.lines.erase(c.lines.begin(), c.lines.begin() + c.lines.size() / 2);
    c.lines.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}
};

class EchoSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  EchoSink() : inner_(std::make_shared<spdlog::sinks::stderr_color_sink_st>()) {
    // %L is the one-letter level, so a warning prints as "[W] text".
    inner_->set_pattern("[%L] %v");
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (capture().echo) inner_->log(msg);
  }
  void flush_() override { inner_->flush(); }

 private:
  std::shared_ptr<spdlog::sinks::stderr_color_sink_st> inner_;
};

std::shared_ptr<spdlog::logger>& instance() {
  static std::shared_ptr<spdlog::logger> l;
  return l;
}

}  // namespace

void Log::Init() {
  if (instance()) return;
  auto l = std::make_shared<spdlog::logger>("hunter");
  l->sinks().push_back(std::make_shared<EchoSink>());
  l->sinks().push_back(std::make_shared<CaptureSink>());
  // spdlog starts at info level, which would discard LOG_DEBUG lines.
  l->set_level(spdlog::level::debug);
  instance() = l;
}

spdlog::logger& Log::logger() {
  // Lets the LOG_ macros work before anyone has called Init.
  if (!instance()) Init();
  return *instance();
}

// This is the live list, not a snapshot: later messages append to it and may move its elements.
const std::vector<std::string>& Log::lines() { return capture().lines; }

bool Log::Contains(std::string_view text) { return Count(text) > 0; }

// Counts lines rather than occurrences: a line holding the text twice adds one. Empty text matches
// every line.
std::size_t Log::Count(std::string_view text) {
  std::size_t n = 0;
  for (const auto& l : capture().lines)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

namespace {

void AppendHex(std::string& out, char prefix, std::uint32_t value, int digits) {
  static constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  out += '\\';
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xf];
}

// The length of the well-formed UTF-8 sequence at `i` and its code point; 0 when the bytes there
// are not one.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, std::uint32_t& code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  std::uint32_t min = 0;
  // Leads 0xc0 and 0xc1 could only begin overlong forms, and those above 0xf4 only codes past
  // 0x10ffff. `min` is the smallest code that needs the given length.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, code = lead & 0x1fu, min = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, code = lead & 0x0fu, min = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, code = lead & 0x07u, min = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) return 0;
    // Each continuation byte adds six bits: e2 80 a8 goes from 0x2 to 0x80 to 0x2028.
    code = (code << 6) | (byte(i + k) & 0x3fu);
  }
  // Refuses overlong forms such as e0 80 80, and surrogate halves, which are not characters in
  // UTF-8.
  if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

}  // namespace

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      // Doubling keeps a literal backslash followed by "n" distinct from an escaped newline.
      if (c == '\\') out += '\\';
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c == '\n' || c == '\r' || c == '\t') {
      out += '\\';
      out += c == '\n' ? 'n' : c == '\r' ? 'r' : 't';
      ++i;
      continue;
    }
    std::uint32_t code = 0;
    const std::size_t length = c >= 0x80 ? DecodeUtf8(text, i, code) : 0;
    // Only one byte is consumed, so a well-formed character right after a stray byte is still
    // recognised.
    if (length == 0) {
      AppendHex(out, 'x', c, 2);
      ++i;
      continue;
    }
    // C1 controls and the Unicode line and paragraph separators break lines in some viewers.
    if (code <= 0x9f || code == 0x2028 || code == 0x2029)
      AppendHex(out, 'u', code, 4);
    else
      out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

void Log::Clear() { capture().lines.clear(); }
void Log::SetCaptureLimit(std::size_t maxLines) { capture().limit = std::max<std::size_t>(maxLines, 16); }
void Log::SetEcho(bool on) { capture().echo = on; }

}  // namespace engine
