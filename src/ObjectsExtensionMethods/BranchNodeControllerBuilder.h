#pragma once
// Picks the renderer adapter of an object for its BranchNode.
namespace Platform {
class GameObject;
}

namespace ObjectsExtensionMethods {

class BranchNodeController;

class BranchNodeControllerBuilder {
 public:
  // The object's adapter (of any kind) when it has one; otherwise a new one
  // chosen by the first match: a sprite renderer, a UI graphic, a particle
  // system, any other renderer, nothing (the base adapter).
  static BranchNodeController* AddController(Platform::GameObject& gameObject);
};

}  // namespace ObjectsExtensionMethods
