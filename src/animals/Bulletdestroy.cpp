/*
 * Destroys bullets from both the collision and the trigger hook, keeping no record of it; bodies
 * with another tag are left alone.
 */
#include "animals/Bulletdestroy.h"

#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"

void Bulletdestroy::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("Bullet")) engine::Destroy(collision.gameObject);
}

void Bulletdestroy::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Bullet")) engine::Destroy(&other.gameObject());
}
