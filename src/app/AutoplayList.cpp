/*
 * Turns the list text into a flat run of levels, cutting it at commas and expanding each item in
 * the order written. One bad item fails the whole list: the levels gathered so far are dropped and
 * `error` says why, while on success `error` is left untouched. Repeats are kept, so a level named
 * twice appears twice.
 */
#include "app/AutoplayList.h"

#include <array>
#include <charconv>

namespace app {

namespace {

constexpr std::array<std::string_view, 6> kQuarries{"Stag", "Rabbit", "Wolf", "Boar", "Eagle", "Duck"};
constexpr int kLadderLevels = 8;
constexpr int kCareerMissions = 25;

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Empty text, trailing characters as in "3x" and values too big for an int give nullopt. A minus
// sign is accepted, so the caller has to check the range.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void AddLadder(int quarry, int first, int last, std::vector<AutoplayLevel>& out) {
  for (int n = first; n <= last; ++n) out.push_back({quarry, n});
}

}  // namespace

std::string_view AutoplayLadderName(int quarry) {
  if (quarry == kCareerLadder) return "Career";
  return quarry >= 0 && quarry < int(kQuarries.size()) ? kQuarries[std::size_t(quarry)] : "?";
}

std::optional<std::vector<AutoplayLevel>> ParseAutoplayList(std::string_view list, std::string& error) {
  std::vector<AutoplayLevel> levels;
  if (list.empty()) {
    error = "give levels, for example stag:1-8, career:1-25 or all";
    return std::nullopt;
  }
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    if (SameWord(item, "all")) {
      // 6 ladders of 8 and then the career's 25: 73 levels.
      for (int q = 0; q < int(kQuarries.size()); ++q) AddLadder(q, 1, kLadderLevels, levels);
      AddLadder(kCareerLadder, 1, kCareerMissions, levels);
    } else {
      const std::size_t colon = item.find(':');
      const std::string_view name = item.substr(0, colon);
      // Marks an unknown name; -1 would be taken for the career.
      int quarry = -2;
      if (SameWord(name, "career")) quarry = kCareerLadder;
      for (int q = 0; q < int(kQuarries.size()); ++q)
        if (SameWord(name, kQuarries[std::size_t(q)])) quarry = q;
      if (quarry == -2) {
        error = "'" + std::string(name) + "' is no ladder (stag, rabbit, wolf, boar, eagle, duck, career or all)";
        return std::nullopt;
      }
      const int most = quarry == kCareerLadder ? kCareerMissions : kLadderLevels;
      int first = 1, last = most;
      if (colon != std::string_view::npos) {
        const std::string_view range = item.substr(colon + 1);
        const std::size_t dash = range.find('-');
        auto a = Number(range.substr(0, dash));
        // "wolf:3" has no dash, so it runs from 3 to 3.
        auto b = dash == std::string_view::npos ? a : Number(range.substr(dash + 1));
        // The null checks come first, so neither optional is read empty. "stag:5-2" fails on the
        // last test.
        if (!a || !b || *a < 1 || *b > most || *a > *b) {
          error = "'" + std::string(item) + "': levels run from 1 to " + std::to_string(most) + ", as N or N-M";
          return std::nullopt;
        }
        first = *a;
        last = *b;
      }
      AddLadder(quarry, first, last, levels);
    }
    if (comma == std::string_view::npos) break;
    // After a trailing comma the next item is empty, matches no name and is refused.
    list.remove_prefix(comma + 1);
  }
  return levels;
}

}  // namespace app
