// Lines from a file descriptor (standard input) that Ctrl+C can interrupt: a read cut short by
// the signal ends the input, where std::cin would quietly go back to waiting.
#pragma once

#include <string>

#include "app/ScriptParser.h"

namespace app {

class StdinReader {
 public:
  explicit StdinReader(int fd = 0) : fd_(fd) {}
  // The next line without its end; false at the end of input, on an error or once interrupted.
  bool Next(std::string& line);

 private:
  int fd_;
  std::string buffer_;
  bool done_ = false;
  bool skipping_ = false;  // dropping the rest of an over-long line
};

}  // namespace app
