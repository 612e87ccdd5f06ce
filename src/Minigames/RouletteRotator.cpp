/*
 * Turns a wheel frame by frame through three phases: spinning up, coasting after a stop, and rest.
 * The two flags select the phase and jump carries the momentum between them, so Update does
 * nothing until StartRotator has run. At rest it normalises the angle and sends it up the
 * hierarchy.
 */
#include "Minigames/RouletteRotator.h"

#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Transform.h"
#include "Platform/Time/Time.h"

namespace Minigames {

REGISTER_TYPE(RouletteRotator) {
  type.Field("speed", &RouletteRotator::speed)
      .Field("offsetStart", &RouletteRotator::offsetStart)
      .Field("offsetFinish", &RouletteRotator::offsetFinish)
      .Field("audioSource", &RouletteRotator::audioSource)
      .Method("StartRotator", &RouletteRotator::StartRotator)
      .Method("StopRotator", &RouletteRotator::StopRotator);
}

void RouletteRotator::Awake() {
  if (!audioSource) audioSource = GetComponent<Platform::AudioSource>();
}

void RouletteRotator::StartRotator() {
  isProccesing = true;
  if (Platform::AudioSource* source = audioSource.get()) {
    source->SetPitch(1);
    if (!source->isPlaying()) source->Play();
  }
}

void RouletteRotator::StopRotator() {
  // A stop without a spin would report an angle the player never spun for.
  if (!isProccesing) return;
  isProccesing = false;
  isFinisProccesing = true;
  // Drawn once per stop, so the coast is even but its length varies: the default 0.05 gives a step
  // between 0.025 and 0.075.
  randomFinish = Platform::Random::Get().Range(0.5f * offsetFinish, 1.5f * offsetFinish);
}

void RouletteRotator::Update() {
  if (!isProccesing && !isFinisProccesing) return;
  // About the wheel's own -z axis: clockwise on screen.
  transform()->SetLocalRotation(transform()->localRotation() - speed * jump * Platform::Time::deltaTime());
  if (isProccesing) {
    // Added per Update, not per second: with the defaults jump needs about 50 updates to reach 10,
    // where the wheel turns 10 * 10 = 100 degrees a second.
    if (jump < speed) jump += offsetStart;
    return;
  }
  if (jump > 0) {
    jump -= randomFinish;
    if (Platform::AudioSource* source = audioSource.get()) source->SetPitch(source->pitch() - 0.01f * randomFinish);
    return;
  }
  if (Platform::AudioSource* source = audioSource.get()) source->Stop();
  // Cleared before the message goes out, so receivers find the wheel at rest and the angle is
  // reported once per stop.
  isFinisProccesing = false;
  // Reported as a local z angle is read back: in [0, 360).
  float angle = std::fmod(transform()->localRotation(), 360.0f);
  // fmod keeps the sign: -370 becomes -10, then 350.
  if (angle < 0) angle += 360.0f;
  transform()->SetLocalRotation(angle);
  gameObject()->SendMessageUpwards(stopMessage, angle, Platform::SendMessageOptions::DontRequireReceiver);
}

}  // namespace Minigames
