/*
 * Sends each message through one logger to two sinks: a coloured echo on stderr that can be
 * switched off, and a list in memory that Contains and Count search. The logger is built on first
 * use. The sinks and the settings share one Capture record without locking, so logging and the
 * queries must stay on one thread.
 */
#include "platform/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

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
    // Drops the older half in one go, so lines are not shifted for each new message: at a limit of
    // 20000, 10000 go and the new line makes 10001.
    if (c.lines.size() >= c.limit) c.lines.erase(c.lines.begin(), c.lines.begin() + c.lines.size() / 2);
    c.lines.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}
};

class EchoSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  EchoSink() : inner_(std::make_shared<spdlog::sinks::stderr_color_sink_st>()) {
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
  // The logger's default level would drop debug messages before either sink saw them.
  l->set_level(spdlog::level::debug);
  instance() = l;
}

spdlog::logger& Log::logger() {
  if (!instance()) Init();
  return *instance();
}

const std::vector<std::string>& Log::lines() { return capture().lines; }

bool Log::Contains(std::string_view text) { return Count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
std::size_t Log::Count(std::string_view text) {
  std::size_t n = 0;
  for (const auto& l : capture().lines)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

void Log::Clear() { capture().lines.clear(); }
// Trims nothing by itself. The next message halves the list once, so 20000 lines under a new limit
// of 16 first become 10001.
void Log::SetCaptureLimit(std::size_t maxLines) { capture().limit = std::max<std::size_t>(maxLines, 16); }
void Log::SetEcho(bool on) { capture().echo = on; }

}  // namespace engine
