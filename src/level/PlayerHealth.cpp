/*
 * Keeps health in a static that outlives any one component, so Start refills it, and from 0 down
 * Update clears success before raising failure.
 */
#include "level/PlayerHealth.h"

#include "level/GUI_Controller.h"
#include "platform/core/Statics.h"

float PlayerHealth::playerhealth = 100;

void PlayerHealth::Start() { playerhealth = 100; }

void PlayerHealth::Update() {
  if (playerhealth > 0) return;
  GUI_Controller::missionsuccess = false;
  GUI_Controller::missionfailed = true;
}

void PlayerHealth::ResetStatics() { playerhealth = 100; }

void PlayerHealth::RegisterStatics() { engine::Statics::Bind("PlayerHealth.playerhealth", playerhealth); }
