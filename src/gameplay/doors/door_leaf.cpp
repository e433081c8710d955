/*
 * Drives an animator and an audio source for an owning component, writing through references into
 * the owner's fields. Bind fills those fields first; triggers and sounds then use them and are
 * skipped when one is missing. Warnings name the owner through Owner().
 */
#include "gameplay/doors/door_leaf.h"

#include <glm/geometric.hpp>

#include "platform/log/log.h"

DoorLeaf::DoorLeaf(Platform::Component& owner, std::string_view kind,
                   Platform::Ref<Platform::Animator>& animator,
                   Platform::Ref<Platform::AudioSource>& audio, bool useAudio)
    : owner_(owner), kind_(kind), animator_(animator), audio_(audio), useAudio_(useAudio) {}

std::string DoorLeaf::Owner() const {
  return owner_.GetType().name + " on '" + owner_.gameObject().name + "'";
}

// A null pivot keeps the animator already held, while the audio source is looked up anew on the
// owner's object.
void DoorLeaf::Bind(const Platform::Ref<Platform::GameObject>& pivot, float volume) {
  if (pivot) animator_ = pivot->GetComponent<Platform::Animator>();
  if (!animator_) {
    Platform::LogWarning(Owner() + ": the " + std::string(kind_) + " pivot has no Animator; the " +
                         std::string(kind_) + " will not move.");
  }
  audio_ = owner_.gameObject().GetComponent<Platform::AudioSource>();
  if (audio_) audio_->volume = volume;
}

// Without a player the answer is false, so nothing closes. The distance includes height, and a
// player exactly at `distance` still counts as near.
bool DoorLeaf::LeftBehindBy(const Platform::Ref<Platform::GameObject>& player,
                            float distance) const {
  if (!player) return false;
  return glm::distance(player->transform().position(), owner_.transform().position()) > distance;
}

void DoorLeaf::ShowLock(bool locked, const Platform::Ref<Platform::GameObject>& lockObject) const {
  if (!locked) return;
  if (!lockObject) {
    Platform::LogWarning(Owner() + ": locked, but it has no lock object to show.");
    return;
  }
  lockObject->SetActive(true);
}

void DoorLeaf::SetTrigger(const std::string& trigger, float speed) {
  if (!animator_) return;
  animator_->SetTrigger(trigger);
  animator_->speed = speed;
}

void DoorLeaf::Play(const std::string& clip) {
  if (!useAudio_) return;
  // Returning here leaves a sound that is already playing untouched.
  if (!audio_ || clip.empty()) {
    Platform::LogWarning(Owner() + (audio_ ? ": no clip set for this sound; skipped."
                                           : ": no AudioSource; sound skipped."));
    return;
  }
  audio_->SetClip(clip);
  if (audio_->isPlaying()) audio_->Stop();
  audio_->Play();
}

void DoorLeaf::Stop() {
  if (useAudio_ && audio_) audio_->Stop();
}
