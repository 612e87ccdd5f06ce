/*
 * Simulates particles on the CPU, one Simulate call per frame from Update. Each step first ages,
 * moves and removes the living particles, then turns the elapsed time into new ones, so a new
 * particle stays at its emission point until the next step. Two flags carry the state: emitting_
 * says whether new particles appear, while playing_ lasts until the remaining ones are gone.
 */
#include "Platform/Rendering/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Transform.h"
#include "Platform/Rendering/ParticleSystemRenderer.h"
#include "Platform/Time/Time.h"

namespace Platform {

REGISTER_TYPE(ParticleSystem) {
  type.Field("sprite", &ParticleSystem::sprite)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("spreadAngle", &ParticleSystem::spreadAngle)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("fadeOut", &ParticleSystem::fadeOut)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear);
}

ParticleSystemRenderer* ParticleSystem::renderer() const { return GetComponent<ParticleSystemRenderer>(); }

void ParticleSystem::Awake() {
  if (!renderer()) gameObject()->AddComponent<ParticleSystemRenderer>();
  // A negative maxParticles counts as zero here, as casting it to size_t would ask for a huge
  // buffer. The capacity reserved now also caps Emit, so raising maxParticles later does not by
  // itself admit more particles.
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

// Restarts the emission clock and drops any fractional debt, but keeps particles that are still
// alive.
void ParticleSystem::Play() {
  playing_ = true;
  emitting_ = true;
  playTime_ = 0;
  emitDebt_ = 0;
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

Color ParticleSystem::ColorOf(const Particle& particle) const {
  Color c = startColor;
  // The lifetime check avoids dividing by zero. At age 0.25 of a lifetime of 1, the start colour's
  // alpha is multiplied by 0.75.
  if (fadeOut && particle.lifetime > 0) c.a *= std::clamp(1 - particle.age / particle.lifetime, 0.0f, 1.0f);
  return c;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds) {
  // A zero step, as when scaled time stands still, changes nothing; negative and NaN steps are
  // ignored too.
  if (!(seconds > 0)) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity.y -= gravity * seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_ || !emitting_) {
    // After emission ends, the system counts as playing until a step finds no particle left.
    if (playing_ && particles_.empty()) playing_ = false;
    return;
  }
  playTime_ += seconds;
  float emitSeconds = seconds;
  if (!looping && playTime_ > duration) {
    // Only the part of the step inside the duration emits. With duration 5, a 0.3 second step that
    // ends at 5.2 emits for 0.1 seconds.
    emitSeconds = std::max(0.0f, seconds - (playTime_ - duration));
    emitting_ = false;
  }
  // The fraction carries over: at rate 10 with 0.25 second steps, the debt reaches 2.5 and emits
  // 2, then 0.5 + 2.5 = 3 emits 3.
  emitDebt_ += emitSeconds * std::max(0.0f, emissionRate);
  while (emitDebt_ >= 1) {
    // The debt is paid even when Emit drops the particle, so a full buffer builds up no backlog to
    // burst out later.
    emitDebt_ -= 1;
    Emit();
  }
}

void ParticleSystem::Emit() {
  // A full buffer drops the new particle: the buffer never grows in a frame.
  if (static_cast<int>(particles_.size()) >= maxParticles || particles_.size() >= particles_.capacity()) return;
  Random& random = Random::Get();
  const float half = std::clamp(spreadAngle, 0.0f, 360.0f) / 2;
  // Angle 0 points along +x, so 90 degrees turns it to the object's up. An unrotated object with
  // spread 60 emits between 60 and 120 degrees.
  const float degrees = transform()->rotation() + 90 + random.Range(-half, half);
  const float radians = degrees * 3.14159265f / 180;
  Particle p;
  p.position = Vector2(transform()->position());
  p.velocity = {std::cos(radians) * startSpeed, std::sin(radians) * startSpeed};
  p.lifetime = startLifetime;
  p.size = startSize;
  particles_.push_back(p);
}

}  // namespace Platform
