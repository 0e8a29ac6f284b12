#include "menus/MenuSounds.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

using namespace engine;

void waterSound::Start() {
  if (!source) {
    LOG_WARN("AUDIO: waterSound on '{}' has no source", gameObject().name());
    return;
  }
  source->setEnabled(PrefsStore::GetInt("FX") == 1);
}

void bgmusic::Update() {
  auto* source = GetComponent<AudioSource>();
  if (!source) return;
  int music = PrefsStore::GetInt("Music");
  if (music == 1 && !source->isPlaying()) {
    source->PlayOneShot(bgmusicaud);
    source->Play();
  } else if (music == 2) {
    source->Stop();
  }
}

void mobilebuttons::Start() { Input::setMultiTouchEnabled(true); }
