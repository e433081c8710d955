/*
 * Start launches a coroutine that lets the sound play for kDelay before disabling its source.
 */
#include "gameplay/mission/de_activate_audio_source.h"

#include "platform/reflect/type_builder.h"

void DeActivateAudioSource::Reflect(Platform::TypeBuilder<DeActivateAudioSource>& type) {
  type.Field("audioSource", &DeActivateAudioSource::audioSource);
}

void DeActivateAudioSource::Start() {
  StartCoroutine(DisableAfterDelay());
}

Platform::Routine DeActivateAudioSource::DisableAfterDelay() {
  co_await Platform::WaitForSeconds{kDelay};
  // Tested after the wait, because the source may be gone by then.
  if (audioSource) audioSource->SetEnabled(false);
}
