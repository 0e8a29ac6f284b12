#include "app/StdinReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "app/GameLoop.h"

namespace app {

bool StdinReader::Next(std::string& line) {
  for (;;) {
    // Checked on every pass: a sender that never stops must not keep the interrupt waiting.
    if (InterruptRequested() && !done_) {
      done_ = true;
      buffer_.clear();
    }
    if (auto end = buffer_.find('\n'); end != std::string::npos) {
      if (skipping_) {
        skipping_ = false;
        buffer_.erase(0, end + 1);
        continue;
      }
      line.assign(buffer_, 0, end);
      buffer_.erase(0, end + 1);
      return true;
    }
    if (skipping_) {
      buffer_.clear();
    } else if (buffer_.size() > script::kMaxLineBytes) {
      // A line too long for any command: handed on cut short (the parser refuses it), the rest of
      // it is read and dropped, so the buffer stays small however much arrives without a newline.
      line.assign(buffer_, 0, script::kMaxLineBytes + 1);
      buffer_.clear();
      skipping_ = true;
      return true;
    }
    if (done_) {
      if (buffer_.empty()) return false;
      line = std::move(buffer_);  // a last line without its end
      buffer_.clear();
      return true;
    }
    // Wait in short slices: Ctrl+C may be delivered to another thread (the resolver's), which
    // would leave a plain blocking read waiting for ever.
    pollfd ready{fd_, POLLIN, 0};
    int polled = ::poll(&ready, 1, 100);
    if (polled == 0 || (polled < 0 && errno == EINTR)) {
      if (InterruptRequested()) {
        done_ = true;
        buffer_.clear();
      }
      continue;
    }
    char chunk[4096];
    ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n > 0) {
      buffer_.append(chunk, std::size_t(n));
    } else if (n < 0 && errno == EINTR && !InterruptRequested()) {
      continue;
    } else {
      done_ = true;
      if (n < 0) buffer_.clear();  // interrupted or failed: drop the half line
    }
  }
}

}  // namespace app
