#pragma once
// The opacity, colour and visibility of an object, applied to its whole
// branch. Each node keeps its own values; its screen values are its
// parent node's screen values times (opacity) or and (visibility) its own,
// and its adapter (BranchNodeController) writes them into the object's
// renderer. Setting a value updates this node and every node below it at
// once, adding nodes to descendants that have none. Setting the value a
// node already has does nothing once it has updated its renderer, so a
// steady per-frame fade costs no walk.
//
// So the alpha drawn is the renderer's own alpha x the opacities on the path
// from where the update started; a hidden node hides its whole branch, and a
// node below it made visible stays hidden until the branch is shown.
//
// A node's own values come from its renderer once, when it is initialised
// (on creation, or lazily before the first access); screen values are
// recomputed only by a walk through the node. A node whose parent object has
// no node counts as a root.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace ObjectsExtensionMethods {

class BranchNodeController;

class BranchNode : public Platform::Behaviour {
  PLATFORM_OBJECT(BranchNode, Platform::Behaviour)

 public:
  // Once: takes or adds the adapter and reads the renderer's own values.
  virtual void Initialize();

  float Opacity();
  // Clamped to [0, 1].
  void SetOpacity(float value);
  Platform::Color Color();
  void SetColor(Platform::Color value);
  bool IsVisible();
  void SetIsVisible(bool value);

  // As of the last walk through this node.
  float ScreenOpacity() const { return screenOpacity_; }
  // The own values without initialising (for reports).
  float OwnOpacity() const { return _opacity; }
  bool OwnVisible() const { return _isVisible; }
  bool IsScreenVisible() const { return isScreenVisible_; }

  // Recomputes this node and its branch. Without a parent node given (the
  // node's own value changed) the parent object's node is used.
  void UpdateRenderers(BranchNode* parentNode = nullptr);

  BranchNode* parentNode() const { return parentNode_.get(); }
  BranchNodeController* RendererController() const;
  bool renderersWereUpdatedOnce() const { return renderersWereUpdatedOnce_; }
  bool isInitialized() const { return isInitialized_; }

  void Awake() override;

 protected:
  virtual void UpdateRenderer();

 private:
  float _opacity = 1;
  Platform::Color _color = Platform::Color::White();
  bool _isVisible = true;
  float screenOpacity_ = 1;
  bool isScreenVisible_ = true;
  Platform::Ref<BranchNode> parentNode_;
  Platform::Ref<BranchNodeController> _rendererController;
  bool renderersWereUpdatedOnce_ = false;
  bool isInitialized_ = false;
};

}  // namespace ObjectsExtensionMethods
