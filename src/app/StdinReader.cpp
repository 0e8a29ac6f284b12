#include "app/StdinReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "app/GameLoop.h"

namespace app {

bool StdinReader::Next(std::string& line) {
  for (;;) {
    if (auto end = buffer_.find('\n'); end != std::string::npos) {
      line.assign(buffer_, 0, end);
      buffer_.erase(0, end + 1);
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
