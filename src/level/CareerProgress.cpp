/*
 * Holds the career ladder's fixed mission list and the number of the mission now played, and
 * matches the two when a hunt is won. The number is a process-wide static, reset to 0 through
 * ResetStatics and bound by name for the engine's statics registry.
 */
#include "level/CareerProgress.h"

#include <array>

#include "platform/core/Statics.h"

namespace level {

namespace {

// Entry i holds mission i + 1, and lookups index by number without searching, so entries must stay
// in number order with no gaps.
constexpr std::array<CareerMission, 25> kMissions{{
    {1, "Level1", "BearLevel1"},         {2, "Level8", "RabbitLevel1"},       {3, "Level3", "DuckLevel1"},
    {4, "Level6", "Eaglelevel2"},        {5, "Level6", "Bearlevel2"},         {6, "Level6", "Wolflevel1"},
    {7, "Level1", "WolflevelNight"},     {8, "Level8", "Staglevel1"},         {9, "Level8", "Staglevel2"},
    {10, "Level8", "Staglevel3"},        {11, "Level8", "Lionlevel1"},        {12, "Level8", "Lionlevel2"},
    {13, "Level6", "Wolflevel2"},        {14, "Level6", "Eaglelevel4"},       {15, "Level3", "Staglevel1Night"},
    {16, "Level1", "Bear_NightLevel1"},  {17, "Level1", "Lion_NightLevel1"},  {18, "Level3", "Ducklevel1Night"},
    {19, "Level8", "Staglevel4"},        {20, "Level9", "Stag_Snow_Level1"},  {21, "Level9", "Bear_Snow_Level1"},
    {22, "Level9", "Lion_Snow_Level1"},  {23, "Level9", "Stag_Snow_Level2"},  {24, "Level9", "Bear_Snow_Level2"},
    {25, "Level9", "Lion_Snow_Level2"},
}};

}  // namespace

std::span<const CareerMission> CareerMissions() { return kMissions; }

int CareerPlay::mission = 0;

void CareerPlay::ResetStatics() { mission = 0; }
void CareerPlay::RegisterStatics() { engine::Statics::Bind("CareerPlay.mission", mission); }

// With mission 15 set, "Level3" yields 15 and any other scene yields nothing. The mission is left
// set, so asking again gives the same answer.
std::optional<int> WonCareerMission(std::string_view scene) {
  const int n = CareerPlay::mission;
  // Must precede the indexing below, since 0 would turn into a huge unsigned index.
  if (n < 1 || n > int(kMissions.size())) return std::nullopt;
  if (kMissions[std::size_t(n - 1)].scene != scene) return std::nullopt;
  return n;
}

}  // namespace level
