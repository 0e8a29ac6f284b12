/*
 * Keeps a constant table of function pointers, one row per class with process-wide statics, and
 * walks it in row order either to register those statics or to reset them. Neither walk knows the
 * classes themselves, so a new owner needs just a row.
 */
#include "scenes/GameStatics.h"

#include <array>

#include "ads/GoogleMobileAdsDemoScript.h"
#include "animals/BulletHit.h"
#include "animals/DuckFly.h"
#include "animals/Hit_Body.h"
#include "animals/Hit_Head.h"
#include "level/AS_ActionCamera.h"
#include "level/CareerProgress.h"
#include "level/Coins.h"
#include "level/DragonCounter.h"
#include "level/FPSInputController.h"
#include "level/GUI_Controller.h"
#include "level/GUI_Score.h"
#include "level/PlayerHealth.h"
#include "menus/Cameramove_New.h"
#include "menus/LoadingImage.h"
#include "menus/MenuScript.h"
#include "scenes/ShowcaseScene.h"

namespace scenes {

namespace {

// Takes the address of both static functions, so a class lacking either fails to compile here and
// needs a row written by hand, as `Cameramove_New` has.
template <class T>
constexpr StaticsOwner Owner(std::string_view name) {
  return {name, &T::RegisterStatics, &T::ResetStatics};
}

const auto kOwners = std::to_array<StaticsOwner>({
    Owner<MenuScript>("MenuScript"),
    Owner<LoadingImage>("LoadingImage"),
    {"Cameramove_New", nullptr, &Cameramove_New::ResetStatics},
    Owner<GUI_Controller>("GUI_Controller"),
    Owner<level::CareerPlay>("CareerPlay"),
    Owner<DragonCounter>("DragonCounter"),
    Owner<Coins>("Coins"),
    Owner<GUI_Score>("GUI_Score"),
    Owner<FPSInputController>("FPSInputController"),
    Owner<PlayerHealth>("PlayerHealth"),
    Owner<Hit_Body>("Hit_Body"),
    Owner<Hit_Head>("Hit_Head"),
    Owner<BulletHit>("BulletHit"),
    Owner<DuckFly>("DuckFly"),
    Owner<AS_ActionCamera>("AS_ActionCamera"),
    Owner<GoogleMobileAdsDemoScript>("GoogleMobileAdsDemoScript"),
    Owner<Showcase>("Showcase"),
});

}  // namespace

// The span views the table itself, which lives as long as the process.
std::span<const StaticsOwner> GameStatics() { return kOwners; }

void RegisterGameStatics() {
  for (const StaticsOwner& o : kOwners)
    if (o.registerStatics) o.registerStatics();
}

// There is no null check here, unlike in registration: every row must supply a reset.
void ResetGameStatics() {
  for (const StaticsOwner& o : kOwners) o.resetStatics();
}

}  // namespace scenes
