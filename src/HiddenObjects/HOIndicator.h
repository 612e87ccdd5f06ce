#pragma once
// The one indicator of a hidden-object scene: its direct children are the
// lines, `itemAnchor`'s direct children the items. Items still to be found
// wait on a stack (the last child in order comes out first) and are handed
// to lines as lines become free. The progress is written into the record's
// hoNameObjecs when the indicator is disabled (the scene is left in any
// way) and when the application is paused, so a player who comes back finds
// the found items still gone.
#include <vector>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SingletonMono.h"
#include "Platform/Core/Transform.h"
#include "Presentation/FadeController.h"

namespace HiddenObjects {

class HOIndicatorElement;
class HOObject;

class HOIndicator : public Platform::SingletonMono<HOIndicator> {
  PLATFORM_OBJECT(HOIndicator, Platform::SingletonMono<HOIndicator>)

 public:
  static constexpr float fadeTime = 2;
  static constexpr const char* openTrigger = "Open";
  static constexpr const char* closeTrigger = "Close";

  Platform::Ref<Presentation::FadeController> fade;
  Platform::Ref<Platform::Transform> itemAnchor;
  Platform::Ref<Platform::Animator> _animator;
  // Top of the stack at the back.
  std::vector<Platform::Ref<HOObject>> hoObjecs;

  Platform::Animator* animator();

  void AddItem(HOObject* hOObject);
  // The item of this line has arrived: the next item takes the line, or the
  // line is emptied when none is left.
  void Next(HOIndicatorElement* hOIndicatorElement);
  // Every line inactive: trigger "Close".
  void CheckComplete();
  void Reset();
  void CloseScene();
  void ExitMainMenu();

  // The lines in child order, and the items as the scene began (an item a
  // fly animation moved elsewhere is still one), for the snapshot and
  // autoplay.
  std::vector<HOIndicatorElement*> Lines() const;
  std::vector<HOObject*> Items() const;
  // Writes the progress into the record and stores it.
  void StoreProgress();

  // Instance() where an indicator has woken and not been destroyed, else
  // null without a search of every object: for the snapshot field taken
  // after every autoplay frame, mostly outside hidden-object scenes.
  static HOIndicator* WokenInstance();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void AssignItem(HOIndicatorElement& line);
  void Leave(bool toMenu);
  bool leaving_ = false;
  std::vector<Platform::Ref<HOObject>> items_;
};

class HOIndicatorMatrix : public Platform::Behaviour {
  PLATFORM_OBJECT(HOIndicatorMatrix, Platform::Behaviour)

 public:
  void Destroy();
};

}  // namespace HiddenObjects
