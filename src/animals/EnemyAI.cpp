/*
 * Looks the player up afresh each frame and compares distances strictly: at exactly 50 with the
 * default seeDistance, isChasing is false.
 */
#include "animals/EnemyAI.h"

#include "platform/core/GameObject.h"

using namespace engine;

void EnemyAI::Update() {
  GameObject* player = GameObject::FindWithTag("Player");
  isChasing = player && Vector3::Distance(player->transform().position(), transform().position()) < seeDistance;
}
