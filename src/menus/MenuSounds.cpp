/*
 * Applies the stored sound settings to the menu: the ambience reads "FX" once, when it starts,
 * while the music polls "Music" in every Update and so follows a change without a reload.
 */
#include "menus/MenuSounds.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"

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
  // Without a clip of its own the source never plays, and the one-shot would start every frame.
  if (!source->clip) {
    if (!warnedNoClip_) LOG_WARN("AUDIO: the music source on '{}' has no clip", gameObject().name());
    warnedNoClip_ = true;
    return;
  }
  // Values other than 1 and 2 leave the source as it is: music that is playing goes on, silent
  // music stays silent.
  int music = PrefsStore::GetInt("Music");
  if (music == 1 && !source->isPlaying()) {
    source->PlayOneShot(bgmusicaud);
    source->Play();
  } else if (music == 2) {
    source->Stop();
  }
}

void mobilebuttons::Start() { Input::setMultiTouchEnabled(true); }
