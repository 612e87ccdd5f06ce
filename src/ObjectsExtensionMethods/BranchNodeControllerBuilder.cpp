/*
 * Chooses the adapter through which a BranchNode reads and writes its object's renderer.
 */
#include "ObjectsExtensionMethods/BranchNodeControllerBuilder.h"

#include "ObjectsExtensionMethods/BranchParticlesController.h"
#include "ObjectsExtensionMethods/BranchSpriteController.h"
#include "ObjectsExtensionMethods/BranchUIController.h"
#include "ObjectsExtensionMethods/BranchUndefinedRendererController.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/UI/Graphic.h"

namespace ObjectsExtensionMethods {

BranchNodeController* BranchNodeControllerBuilder::AddController(Platform::GameObject& go) {
  // The lookup by base class finds an adapter of any subclass, so a second one is not added.
  if (auto* existing = go.GetComponent<BranchNodeController>()) return existing;
  // The first match wins: an object with both a sprite renderer and a particle system gets the
  // sprite adapter, and its particles are not switched by it.
  if (go.GetComponent<Platform::SpriteRenderer>()) return go.AddComponent<BranchSpriteController>();
  if (go.GetComponent<Platform::Graphic>()) return go.AddComponent<BranchUIController>();
  if (go.GetComponent<Platform::ParticleSystem>()) return go.AddComponent<BranchParticlesController>();
  if (go.GetComponent<Platform::Renderer>()) return go.AddComponent<BranchUndefinedRendererController>();
  return go.AddComponent<BranchNodeController>();
}

}  // namespace ObjectsExtensionMethods
