#pragma once
// Told by a flying icon that has arrived (a component on the object the
// icon flies to).
namespace Economy {

class FlyingIcon;

class IFlyingIconTarget {
 public:
  virtual ~IFlyingIconTarget() = default;
  virtual void OnFlyingIconFinish(FlyingIcon* flyingIcon) = 0;
};

}  // namespace Economy
