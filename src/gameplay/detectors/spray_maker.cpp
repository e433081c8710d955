/*
 * Holds three separate jobs: showing the marker, running the spray sequence and pulsing the hack
 * button. RunParticleSystem starts the Spray coroutine, which switches the effects on, waits, then
 * replaces the spot with the laptop. PlayAnimation starts a chain of tweens in which each Pulse
 * starts the opposite one on completion, until StopAnimation kills it. References are tested where
 * they are used, so a scene may leave some unset.
 */
#include "gameplay/detectors/spray_maker.h"

#include "platform/physics/collider.h"
#include "platform/reflect/type_builder.h"
#include "platform/tween/tweens.h"

void SprayMaker::Reflect(Platform::TypeBuilder<SprayMaker>& type) {
  type.Field("SprayParticle", &SprayMaker::SprayParticle)
      .Field("SprayParticleObject", &SprayMaker::SprayParticleObject)
      .Field("SprayLogo", &SprayMaker::SprayLogo, "the spray-here marker button")
      .Field("SprayLocationObject", &SprayMaker::SprayLocationObject, "with a collider")
      .Field("Laptop", &SprayMaker::Laptop)
      .Field("StopParticletime", &SprayMaker::StopParticletime, "s of spraying")
      .Field("SprayCanvas", &SprayMaker::SprayCanvas)
      .Field("LaptopAnimator", &SprayMaker::LaptopAnimator)
      .Field("HackAnim", &SprayMaker::HackAnim)
      .Operation("RunParticleSystem", &SprayMaker::RunParticleSystem)
      .Operation("ActiveSprayLocationButton", &SprayMaker::ActiveSprayLocationButton)
      .Operation("DeactiveSprayLocationButton", &SprayMaker::DeactiveSprayLocationButton)
      .Operation("SetTriggerLaptopanimatior", &SprayMaker::SetTriggerLaptopanimatior)
      .Operation("StopAnimation", &SprayMaker::StopAnimation)
      .Operation("PlayAnimation", &SprayMaker::PlayAnimation);
}

void SprayMaker::ActiveSprayLocationButton() {
  if (SprayLogo) SprayLogo->SetActive(true);
}

void SprayMaker::DeactiveSprayLocationButton() {
  if (SprayLogo) SprayLogo->SetActive(false);
}

void SprayMaker::RunParticleSystem() {
  // Without a particle system the whole sequence is skipped, so the laptop is not shown and the
  // spot stays.
  if (!SprayParticle) return;
  StartCoroutine(Spray());
}

Platform::Routine SprayMaker::Spray() {
  if (SprayParticleObject) SprayParticleObject->SetActive(true);
  if (SprayParticle) SprayParticle->Play();
  if (SprayCanvas) SprayCanvas->SetActive(true);
  co_await Platform::WaitForSeconds{StopParticletime};
  // The references are tested again after the wait because their objects may have been destroyed
  // in the meantime.
  if (SprayParticleObject) SprayParticleObject->SetActive(false);
  if (SprayParticle) SprayParticle->Stop();
  if (Laptop) Laptop->SetActive(true);
  if (SprayLocationObject) {
    if (auto* spot = SprayLocationObject->GetComponent<Platform::Collider>()) {
      spot->SetEnabled(false);
    }
    SprayLocationObject->SetActive(false);
  }
  if (SprayLogo) SprayLogo->SetActive(false);
  if (SprayCanvas) SprayCanvas->SetActive(false);
}

void SprayMaker::SetTriggerLaptopanimatior() {
  if (LaptopAnimator) LaptopAnimator->SetTrigger("Blend");
}

void SprayMaker::PlayAnimation() {
  // A call during a pulse is ignored. Otherwise the enlarged size could be stored as the rest
  // size: from a rest of 1, a restart at the peak of 1.15 would next grow to about 1.32.
  if (!HackAnim || pulse_.IsActive()) return;
  restScale_ = HackAnim->transform().localScale;
  Pulse(true);
}

void SprayMaker::Pulse(bool out) {
  if (!HackAnim) return;
  const glm::vec3 to = out ? restScale_ * kPulseScale : restScale_;
  // The handle is replaced at every half pulse, so StopAnimation kills the one now running. The
  // completion callback uses this object, hence the link that ties the tween to its life. One full
  // cycle, out and back, takes 0.8 seconds.
  pulse_ = Platform::Tweens::Scale(HackAnim->transform(), to, kPulseSeconds)
               .OnComplete([this, out] { Pulse(!out); })
               .SetLink(gameObject());
}

void SprayMaker::StopAnimation() {
  // The tween is killed before the scale is written, so no later step can move the button off its
  // rest size.
  pulse_.Kill();
  if (HackAnim) HackAnim->transform().localScale = restScale_;
}
