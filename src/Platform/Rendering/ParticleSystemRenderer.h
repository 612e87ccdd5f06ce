#pragma once
// Draws the particles of the ParticleSystem on its object, each as the
// system's sprite (a square of the particle's size), sorted with the other
// world renderers by its sorting layer and order.
#include "Platform/Rendering/Renderer.h"

namespace Platform {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
  PLATFORM_OBJECT(ParticleSystemRenderer, Renderer)

 public:
  ParticleSystem* system() const;
};

}  // namespace Platform
