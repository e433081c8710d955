/*
 * Registers the listener with reflection, exposing no fields or operations.
 */
#include "platform/audio/audio_listener.h"

#include "platform/reflect/type_builder.h"

namespace Platform {

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}

}  // namespace Platform
