/*
 * Registers the renderer without data fields of its own and looks up the ParticleSystem beside it
 * on request.
 */
#include "Platform/Rendering/ParticleSystemRenderer.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Rendering/ParticleSystem.h"

namespace Platform {

REGISTER_TYPE(ParticleSystemRenderer) {}

ParticleSystem* ParticleSystemRenderer::system() const { return GetComponent<ParticleSystem>(); }

}  // namespace Platform
