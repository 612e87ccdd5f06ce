/*
 * Holds an object's own opacity, colour and visibility and pushes them down the hierarchy. A
 * setter stores its value and calls UpdateRenderers, which settles the parent node, has
 * UpdateRenderer combine the values and hand them to the adapter, then recurses into the children.
 * The setters, Opacity, Color, IsVisible and the walk initialise the node first, because the
 * starting values come from the adapter.
 */
#include "ObjectsExtensionMethods/BranchNode.h"

#include "ObjectsExtensionMethods/BranchNodeController.h"
#include "ObjectsExtensionMethods/BranchNodeControllerBuilder.h"
#include "Platform/Core/GameObject.h"

namespace ObjectsExtensionMethods {

namespace {
// NaN counts as 0, so a broken value can never poison a whole branch.
float Clamp01(float v) { return v > 1 ? 1 : (v > 0 ? v : 0); }
}  // namespace

REGISTER_TYPE(BranchNode) {
  type.Method("SetOpacity", &BranchNode::SetOpacity).Method("SetIsVisible", &BranchNode::SetIsVisible);
}

void BranchNode::Awake() { Initialize(); }

BranchNodeController* BranchNode::RendererController() const { return _rendererController.get(); }

void BranchNode::Initialize() {
  if (isInitialized_) return;
  // Set before the adapter is fetched, so a nested call returns at once.
  isInitialized_ = true;
  BranchNodeController* controller = BranchNodeControllerBuilder::AddController(*gameObject());
  _rendererController = controller;
  _opacity = controller->ExtractOpacity();
  _color = controller->ExtractColor();
  _isVisible = controller->ExtractIsVisible();
}

float BranchNode::Opacity() {
  Initialize();
  return _opacity;
}

void BranchNode::SetOpacity(float value) {
  Initialize();
  value = Clamp01(value);
  // The first set goes through even with an equal value, as this node has not yet written its
  // renderer. Clamping comes first, so 1.5 on a node at 1 counts as equal.
  if (value == _opacity && renderersWereUpdatedOnce_) return;
  _opacity = value;
  UpdateRenderers();
}

Platform::Color BranchNode::Color() {
  Initialize();
  return _color;
}

void BranchNode::SetColor(Platform::Color value) {
  Initialize();
  if (value == _color && renderersWereUpdatedOnce_) return;
  _color = value;
  UpdateRenderers();
}

bool BranchNode::IsVisible() {
  Initialize();
  return _isVisible;
}

void BranchNode::SetIsVisible(bool value) {
  Initialize();
  if (value == _isVisible && renderersWereUpdatedOnce_) return;
  _isVisible = value;
  UpdateRenderers();
}

void BranchNode::UpdateRenderers(BranchNode* given) {
  Initialize();
  Platform::GameObject* go = gameObject();
  if (given) {
    parentNode_ = given;
  } else {
    Platform::GameObject* parent = go->parent();
    parentNode_ = parent ? parent->GetComponent<BranchNode>() : nullptr;
  }
  // Must precede the recursion, since the children read the screen values computed here.
  UpdateRenderer();
  const BranchNodeController* controller = _rendererController.get();
  if (!controller || !controller->IsControllingChildren()) {
    for (size_t i = 0; i < go->childCount(); ++i) {
      Platform::GameObject* child = go->GetChild(i);
      // A child being destroyed is skipped, so no node is added to it.
      if (child->IsDestroying()) continue;
      BranchNode* node = child->GetComponent<BranchNode>();
      if (!node) node = child->AddComponent<BranchNode>();
      node->UpdateRenderers(this);
    }
  }
  renderersWereUpdatedOnce_ = true;
}

void BranchNode::UpdateRenderer() {
  float parentOpacity = 1;
  bool parentVisible = true;
  if (const BranchNode* parent = parentNode_.get()) {
    parentOpacity = parent->ScreenOpacity();
    parentVisible = parent->IsScreenVisible();
  }
  // A parent screen opacity of 0.5 and an own opacity of 0.4 give 0.2.
  screenOpacity_ = parentOpacity * _opacity;
  isScreenVisible_ = parentVisible && _isVisible;
  // The colour goes out as it is, not combined with the parent's.
  if (BranchNodeController* controller = _rendererController.get())
    controller->SetParams(_color, screenOpacity_, isScreenVisible_);
}

}  // namespace ObjectsExtensionMethods
