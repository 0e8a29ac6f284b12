// Which levels `--autoplay` plays: "stag:1-8", "wolf:3", "career:1-25", "all", or several of these
// joined by commas, played in the order given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct AutoplayLevel {
  // 0 stag, 1 rabbit, 2 wolf, 3 boar, 4 eagle, 5 duck (the animal selection's order); -1 the career.
  int quarry = 0;
  int number = 1;  // 1-8 on a quarry's ladder, 1-25 in the career
};

inline constexpr int kCareerLadder = -1;

// The quarry's name as the ladders' titles write it ("Stag"), or "Career".
std::string_view AutoplayLadderName(int quarry);

// The levels of `list`, or the reason it cannot be read in `error`.
std::optional<std::vector<AutoplayLevel>> ParseAutoplayList(std::string_view list, std::string& error);

}  // namespace app
