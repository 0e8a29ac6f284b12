// Turns the text of a script line into a command. Words are separated by spaces; a word in double
// quotes may hold spaces (\" and \\ inside). `#` at the start of a line or after a space, outside
// quotes, starts a comment. The free texts of `expect log`, `expect text`, `expect opened` and
// `ad fail` are the rest of the line as written, or one quoted word (for "" or edge spaces).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "app/ScriptCommand.h"

namespace app::script {

// No script line is longer than this: a longer one is a script error (and standard input drops the
// rest of it instead of holding it all).
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

// Nothing for a blank or comment-only line; throws ScriptError saying what is wrong.
std::optional<Line> ParseLine(std::string_view text, int number);

// Frames that `wait seconds` runs: ceil(seconds * 60), with 2.0 giving exactly 120.
int FramesForSeconds(double seconds);

}  // namespace app::script
