#pragma once
// The renderer adapter of a BranchNode: writes the node's colour, screen
// opacity and screen visibility into whatever draws the object. This base
// adapts nothing (an object with nothing to draw still passes its values on
// to its children); the subclasses adapt sprites, UI graphics, particle
// systems and other renderers. BranchNodeControllerBuilder picks the class.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"

namespace ObjectsExtensionMethods {

class BranchNodeController : public Platform::Behaviour {
  PLATFORM_OBJECT(BranchNodeController, Platform::Behaviour)

 public:
  virtual void SetParams(Platform::Color color, float opacity, bool isVisible);
  // True when the adapter looks after the children itself, so the branch
  // walk stops here. No adapter of the game does.
  virtual bool IsControllingChildren() const { return false; }
  // The renderer's own values, taken by the node when it is initialised.
  virtual Platform::Color ExtractColor();
  virtual float ExtractOpacity() { return 1; }
  virtual bool ExtractIsVisible();
};

}  // namespace ObjectsExtensionMethods
