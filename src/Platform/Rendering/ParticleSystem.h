#pragma once
// A small world-space particle emitter for effect trails and sparkles. It
// emits `emissionRate` particles a second from its object's world position
// while playing, each living `startLifetime` seconds, moving at `startSpeed`
// world units a second in a direction within `spreadAngle` degrees around
// the object's up, pulled by `gravity`, and fading out over its life when
// `fadeOut` is set. Particles stay in world space, so a trail stays where it
// was left when the emitter moves on. The particles are drawn by the
// ParticleSystemRenderer on the same object (added when missing); switching
// that renderer off hides them without stopping the simulation.
//
// The buffer holds `maxParticles` and is sized when the system wakes, so a
// running system allocates nothing per frame.
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/Resources/AssetRef.h"
#include "Platform/UI/Sprite.h"

namespace Platform {

class ParticleSystemRenderer;

class ParticleSystem : public Behaviour {
  PLATFORM_OBJECT(ParticleSystem, Behaviour)

 public:
  struct Particle {
    Vector2 position;  // world
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
  };

  AssetRef<Sprite> sprite;
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5;       // seconds of emission per play when not looping
  float emissionRate = 10;  // particles per second
  float startLifetime = 1;
  float startSpeed = 1;
  float startSize = 0.2f;  // world units across
  Color startColor = Color::White();
  float spreadAngle = 360;  // degrees around the object's up
  float gravity = 0;        // world units per second squared, downwards
  bool fadeOut = true;
  int maxParticles = 100;

  void Play();
  // Stops emitting; the living particles run out their lives.
  void Stop();
  // Removes every particle.
  void Clear();
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // The colour of a particle now (fading with its age when `fadeOut`).
  Color ColorOf(const Particle& particle) const;
  ParticleSystemRenderer* renderer() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Moves the system on by `seconds` (Update does this with the frame's
  // scaled time).
  void Simulate(float seconds);

 private:
  void Emit();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float playTime_ = 0;
  float emitDebt_ = 0;  // particles owed to the rate, below one
};

}  // namespace Platform
