/*
 * Holds the parts of Component that need the full GameObject or Engine, and copes with a component
 * that has no object or outlives the engine.
 */
#include "Platform/Core/Component.h"

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"

namespace Platform {

REGISTER_TYPE(Component) {}

Component::~Component() {
  if (Engine* engine = Engine::TryCurrent()) engine->ComponentGone(*this);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  // Static, because the function returns a reference.
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

void Component::SendMessage(std::string_view method, const Argument& arg, SendMessageOptions options) const {
  if (gameObject_) gameObject_->SendMessage(method, arg, options);
}

// Reached when a class has no Update of its own, or when an override calls the base; either way
// the flag is set.
void Component::Update() { noUpdate_ = true; }
void Component::LateUpdate() { noLateUpdate_ = true; }

}  // namespace Platform
