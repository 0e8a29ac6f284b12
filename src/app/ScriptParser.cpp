/*
 * Turns one script line into a typed command in stages: the comment is cut off, the rest is split
 * into words, and the first word picks the command, whose arguments are then counted and
 * converted. Words remember where they stood in the line, so free text can be copied from it with
 * its spacing intact. A bad line throws ScriptError, so the caller never receives a half-filled
 * command.
 */
#include "app/ScriptParser.h"

#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace app::script {

namespace {

// For a line that starts with "a b" in quotes, text is the three characters inside, begin is 0 and
// end is 5, one past the closing quote.
struct Word {
  std::string text;  // unquoted
  bool quoted = false;
  std::size_t begin = 0, end = 0;  // where it stands in the line, quotes included
};

// The cast matters: std::isspace is undefined for negative values, which bytes above 127 become
// where char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The line up to its comment.
std::string_view StripComment(std::string_view line) {
  bool inQuote = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (inQuote) {
      // Steps over the escaped character, so that \" does not close the quote and expose a later #
      // as a comment.
      if (c == '\\' && i + 1 < line.size()) ++i;
      else if (c == '"') inQuote = false;
    } else if (c == '"') {
      inQuote = true;
    } else if (c == '#' && (i == 0 || IsSpace(line[i - 1]))) {
      // In `load a#b # note` the first # follows a letter and stays; the second follows a space,
      // which leaves `load a#b `. The result starts where the line did, so word positions hold for
      // both.
      return line.substr(0, i);
    }
  }
  return line;
}

// An empty pair of quotes still makes a word, with empty text. That is how a script can pass an
// empty value and still satisfy the word counts.
std::vector<Word> SplitWords(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i;
      continue;
    }
    Word w;
    w.begin = i;
    if (line[i] == '"') {
      w.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size()) {
          // Whatever follows the backslash is taken literally, so \n inside quotes gives the
          // letter n and not a line break.
          w.text += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          w.text += c;
        }
      }
      if (!closed) throw ScriptError("unterminated quoted text");
      // Refuses `"a"b`, which would otherwise split into two words with no space between them.
      if (i < line.size() && !IsSpace(line[i])) throw ScriptError("a quoted text must end its word");
    } else {
      while (i < line.size() && !IsSpace(line[i])) w.text += line[i++];
    }
    w.end = i;
    words.push_back(std::move(w));
  }
  return words;
}

// The whole word has to be the number; `what` only names the argument in the error message.
int ParseInt(const Word& w, std::string_view what) {
  int value = 0;
  const char* first = w.text.data();
  const char* last = first + w.text.size();
  // std::from_chars accepts a minus sign but not a plus, so a leading plus is stepped over here.
  if (!w.text.empty() && *first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // The ptr check catches trailing characters, as in 12x, where from_chars succeeds after 12. A
  // value too large for int shows up in ec.
  if (w.text.empty() || ec != std::errc() || ptr != last)
    throw ScriptError("bad number '" + w.text + "' for " + std::string(what));
  return value;
}

double ParseReal(const Word& w, std::string_view what) {
  double value = 0;
  const char* first = w.text.data();
  const char* last = first + w.text.size();
  if (!w.text.empty() && *first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // std::from_chars also reads "inf" and "nan", which would slip through later range checks, since
  // comparisons with NaN are false.
  if (w.text.empty() || ec != std::errc() || ptr != last || !std::isfinite(value))
    throw ScriptError("bad number '" + w.text + "' for " + std::string(what));
  return value;
}

float ParseCoordinate(const Word& w, std::string_view what) {
  double v = ParseReal(w, what);
  // Up to this bound a float still holds every whole number exactly, so the narrowing below loses
  // no whole pixels.
  if (std::fabs(v) > 1e7) throw ScriptError("bad number '" + w.text + "' for " + std::string(what));
  return float(v);
}

// The free text from word `from` on: one quoted word as its content, otherwise the words as written.
std::string RestOfLine(std::string_view line, const std::vector<Word>& words, std::size_t from) {
  // Callers that require text check the word count first; here a missing text is simply empty.
  if (from >= words.size()) return {};
  if (words.size() == from + 1 && words[from].quoted) return words[from].text;
  // Copied from the line, so double spaces and quotes among several words survive: `expect text
  // Score:  5` gives `Score:  5`. Spaces after the last word are left out.
  return std::string(line.substr(words[from].begin, words.back().end - words[from].begin));
}

engine::StaticValue ParseStaticValue(const Word& w) {
  if (w.quoted) return w.text;
  if (w.text == "true") return true;
  if (w.text == "false") return false;
  bool integral = w.text.find_first_of(".eE") == std::string::npos;
  if (integral) {
    // Integers beyond int's range are still numbers: let them land as floats.
    int value = 0;
    const char* first = w.text.data() + (!w.text.empty() && w.text[0] == '+' ? 1 : 0);
    const char* last = w.text.data() + w.text.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc() && ptr == last && first != last) return value;
  }
  double v = 0;
  // ParseReal's message speaks only of numbers; it is replaced by one that lists every accepted
  // form.
  try {
    v = ParseReal(w, "a value");
  } catch (const ScriptError&) {
    throw ScriptError("bad value '" + w.text + "': use a number, true, false or a \"quoted text\"");
  }
  // Converting a double beyond float's range is undefined, so 1e39 is refused before the cast.
  if (std::fabs(v) > double(std::numeric_limits<float>::max()))
    throw ScriptError("bad value '" + w.text + "': beyond the range of a float");
  return float(v);
}

engine::TouchPhase ParsePhase(const Word& w) {
  struct Entry {
    std::string_view name;
    engine::TouchPhase phase;
  };
  static constexpr std::array<Entry, 5> kPhases{{{"began", engine::TouchPhase::Began},
                                                 {"moved", engine::TouchPhase::Moved},
                                                 {"stationary", engine::TouchPhase::Stationary},
                                                 {"ended", engine::TouchPhase::Ended},
                                                 {"canceled", engine::TouchPhase::Canceled}}};
  // The comparison is exact, so "Began" with a capital is refused.
  for (const auto& e : kPhases)
    if (e.name == w.text) return e.phase;
  throw ScriptError("unknown touch phase '" + w.text + "' (began, moved, stationary, ended, canceled)");
}

// The count includes the command's own words: `tap X Y` needs 3 and `expect pref KEY VALUE` needs
// 4.
void NeedWords(const std::vector<Word>& words, std::size_t count, std::string_view usage) {
  if (words.size() != count) throw ScriptError("usage: " + std::string(usage));
}

// Kinds with a fixed number of words return first. The free-text kinds come last, because they
// share one minimum count and take the rest of the line.
Command ParseExpect(std::string_view line, const std::vector<Word>& words) {
  if (words.size() < 2) throw ScriptError("usage: expect pref|scene|log|text|opened|rect|static|tag|clip|sound ...");
  const std::string& what = words[1].text;
  if (what == "pref") {
    NeedWords(words, 4, "expect pref KEY VALUE");
    return ExpectPref{words[2].text, ParseInt(words[3], "expect pref")};
  }
  if (what == "scene") {
    NeedWords(words, 3, "expect scene NAME");
    return ExpectScene{words[2].text};
  }
  if (what == "static") {
    NeedWords(words, 4, "expect static Class.field VALUE");
    return ExpectStatic{words[2].text, ParseStaticValue(words[3])};
  }
  if (what == "tag" || what == "clip") {
    NeedWords(words, 4, "expect " + what + " OBJECT VALUE");
    return ExpectObjectField{what, words[2].text, words[3].text};
  }
  if (what == "sound") {
    NeedWords(words, 3, "expect sound CLIP");
    return ExpectSound{words[2].text};
  }
  if (what == "rect") {
    NeedWords(words, 7, "expect rect NAME X Y W H");
    return ExpectRect{words[2].text, ParseCoordinate(words[3], "expect rect X"), ParseCoordinate(words[4], "expect rect Y"),
                      ParseCoordinate(words[5], "expect rect W"), ParseCoordinate(words[6], "expect rect H")};
  }
  // A bare `expect log` stops here, but `expect log ""` passes, since the empty quotes count as a
  // third word.
  if (words.size() < 3) throw ScriptError("usage: expect " + what + " TEXT");
  std::string text = RestOfLine(line, words, 2);
  if (what == "log") return ExpectLog{std::move(text)};
  if (what == "text") return ExpectText{std::move(text)};
  if (what == "opened") return ExpectOpened{std::move(text)};
  throw ScriptError("unknown expectation '" + what + "' (pref, scene, log, text, opened, rect, static, tag, clip, sound)");
}

Command ParseAd(std::string_view line, const std::vector<Word>& words) {
  if (words.size() < 2) throw ScriptError("usage: ad close|reward|fail MESSAGE");
  const std::string& what = words[1].text;
  if (what == "close") {
    NeedWords(words, 2, "ad close");
    return AdClose{};
  }
  if (what == "reward") {
    NeedWords(words, 2, "ad reward");
    return AdReward{};
  }
  if (what == "fail") {
    if (words.size() < 3) throw ScriptError("usage: ad fail MESSAGE");
    // The seeded monkey's `ad fail "no fill"` arrives here as one quoted word, so the message
    // carries no quotes.
    return AdFail{RestOfLine(line, words, 2)};
  }
  throw ScriptError("unknown ad command '" + what + "' (close, reward, fail)");
}

// Needs at least one word, which ParseLine makes sure of. The first word selects the command.
Command ParseCommand(std::string_view line, const std::vector<Word>& words) {
  const std::string& name = words[0].text;
  if (name == "load") {
    NeedWords(words, 2, "load NAME");
    return Load{words[1].text};
  }
  if (name == "frames") {
    NeedWords(words, 2, "frames N");
    int n = ParseInt(words[1], "frames");
    if (n < 0) throw ScriptError("bad number '" + words[1].text + "' for frames: not negative");
    return Frames{n};
  }
  if (name == "wait") {
    NeedWords(words, 2, "wait SECONDS");
    double s = ParseReal(words[1], "wait");
    // Keeps the frame count within int, which FramesForSeconds relies on when it casts.
    if (s < 0 || s * 60.0 > double(INT_MAX)) throw ScriptError("bad number '" + words[1].text + "' for wait");
    // A wait has no command of its own: `wait 2` becomes Frames with 120.
    return Frames{FramesForSeconds(s)};
  }
  if (name == "sleep") {
    NeedWords(words, 2, "sleep SECONDS");
    double s = ParseReal(words[1], "sleep");
    // The same limit as for wait, though the value stays in seconds and fractions are kept.
    if (s < 0 || s * 60.0 > double(INT_MAX)) throw ScriptError("bad number '" + words[1].text + "' for sleep");
    return Sleep{s};
  }
  if (name == "tap") {
    NeedWords(words, 3, "tap X Y");
    return Tap{ParseCoordinate(words[1], "tap X"), ParseCoordinate(words[2], "tap Y")};
  }
  if (name == "touch") {
    NeedWords(words, 5, "touch ID PHASE X Y");
    int id = ParseInt(words[1], "touch ID");
    if (id < 0 || id > 31) throw ScriptError("bad number '" + words[1].text + "' for touch ID: 0 to 31");
    return TouchEvent{id, ParsePhase(words[2]), ParseCoordinate(words[3], "touch X"),
                      ParseCoordinate(words[4], "touch Y")};
  }
  if (name == "key") {
    NeedWords(words, 2, "key NAME");
    engine::KeyCode key = engine::KeyFromName(words[1].text);
    if (key == engine::KeyCode::None) throw ScriptError("unknown key '" + words[1].text + "'");
    return Key{key};
  }
  if (name == "setpref") {
    NeedWords(words, 3, "setpref KEY VALUE");
    return SetPref{words[1].text, ParseInt(words[2], "setpref")};
  }
  if (name == "pref") {
    NeedWords(words, 2, "pref KEY");
    return Pref{words[1].text};
  }
  if (name == "expect") return ParseExpect(line, words);
  if (name == "set") {
    NeedWords(words, 3, "set Class.field VALUE");
    return SetStatic{words[1].text, ParseStaticValue(words[2])};
  }
  if (name == "screenshot") {
    if (words.size() < 2) throw ScriptError("usage: screenshot FILE");
    return Screenshot{RestOfLine(line, words, 1)};
  }
  if (name == "ad") return ParseAd(line, words);
  struct Bare {
    std::string_view name;
    Command command;
  };
  // Commands without arguments need no parsing, so they are built once, on first use, and handed
  // out as copies.
  static const std::array<Bare, 6> kBare{{{"state", State{}},
                                          {"texts", Texts{}},
                                          {"objects", Objects{}},
                                          {"busy", Busy{}},
                                          {"sounds", Sounds{}},
                                          {"ads", Ads{}}}};
  for (const auto& b : kBare)
    if (b.name == name) {
      // Refuses extra words, so `state now` is an error.
      NeedWords(words, 1, name);
      return b.command;
    }
  throw ScriptError("unknown command '" + name + "'");
}

}  // namespace

// Part frames round up: 0.11 s is 6.6 frames and gives 7, while 0 gives 0. The caller must keep
// seconds * 60 within int, because the cast does not check.
int FramesForSeconds(double seconds) {
  // A hair below the product, so that 0.1 s is 6 frames and not 7 through rounding.
  return int(std::ceil(seconds * 60.0 - 1e-9));
}

std::optional<Line> ParseLine(std::string_view text, int number) {
  // Tested before any other work. StdinReader cuts an over-long line to one byte past this limit,
  // so such a line is refused here.
  if (text.size() > kMaxLineBytes) throw ScriptError("a line longer than " + std::to_string(kMaxLineBytes) + " bytes");
  std::string_view line = StripComment(text);
  std::vector<Word> words = SplitWords(line);
  if (words.empty()) return std::nullopt;
  Line out;
  out.number = number;
  out.command = ParseCommand(line, words);
  // Keeps the check as the script wrote it, without the leading word: `expect pref coins 5` stores
  // `pref coins 5`.
  if (words[0].text == "expect") out.expectation = RestOfLine(line, words, 1);
  return out;
}

}  // namespace app::script
