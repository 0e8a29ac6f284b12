/*
 * Keeps one health value shared by all instances; ResetStatics refills it to 100.
 */
#include "animals/PlayerHealth.h"

#include "platform/core/Statics.h"

float PlayerHealth::playerhealth = 100;

void PlayerHealth::ResetStatics() { playerhealth = 100; }

void PlayerHealth::RegisterStatics() { engine::Statics::Bind("PlayerHealth.playerhealth", playerhealth); }
