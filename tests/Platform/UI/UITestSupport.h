/*
 * Gives UI tests a fixture and two behaviours that make pointer and widget activity visible.
 * Recorders attached through the fixture append to its one list, so events from several objects
 * can be compared in delivery order; the counter keeps only a total and the last values it was
 * handed. A test makes a canvas, hangs rects under it, attaches a recorder or counter, then sends
 * events and reads the results.
 */
#pragma once
// A fresh engine with one scene, and functions that build UI in reference
// space: rects are placed by their centre relative to the parent's
// bottom-left corner, so under a root canvas the centre is in reference
// coordinates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/Screen.h"

namespace UITests {

// Records every pointer event it gets as "object:event".
class UIPointerRecorder : public Platform::Behaviour,
                          public Platform::IPointerDownHandler,
                          public Platform::IPointerUpHandler,
                          public Platform::IPointerClickHandler,
                          public Platform::IPointerEnterHandler,
                          public Platform::IPointerExitHandler,
                          public Platform::IBeginDragHandler,
                          public Platform::IDragHandler,
                          public Platform::IEndDragHandler {
  PLATFORM_OBJECT(UIPointerRecorder, Platform::Behaviour)

 public:
  // Borrowed, not owned. While it is null events are dropped; UITest::Record() points it at the
  // fixture's list.
  std::vector<std::string>* events = nullptr;
  void OnPointerDown(Platform::PointerEventData&) override { Record("down"); }
  void OnPointerUp(Platform::PointerEventData&) override { Record("up"); }
  void OnPointerClick(Platform::PointerEventData&) override { Record("click"); }
  void OnPointerEnter(Platform::PointerEventData&) override { Record("enter"); }
  void OnPointerExit(Platform::PointerEventData&) override { Record("exit"); }
  void OnBeginDrag(Platform::PointerEventData&) override { Record("beginDrag"); }
  void OnDrag(Platform::PointerEventData&) override { Record("drag"); }
  void OnEndDrag(Platform::PointerEventData&) override { Record("endDrag"); }

 private:
  void Record(const char* what) {
    if (events) events->push_back(gameObject()->name() + ":" + what);
  }
};

// Only a click handler, for delivery up the hierarchy.
class UIClickCounter : public Platform::Behaviour, public Platform::IPointerClickHandler {
  PLATFORM_OBJECT(UIClickCounter, Platform::Behaviour)

 public:
  int clicks = 0;
  // Starts at -1 so that a test expecting values of zero or more can tell that TakeValue() has not
  // run.
  float lastValue = -1;
  std::string lastText;
  void OnPointerClick(Platform::PointerEventData&) override { ++clicks; }
  // Shares its total with OnPointerClick(), so a counter reached both ways holds the sum.
  void Count() { ++clicks; }
  void TakeValue(float v) { lastValue = v; }
  void TakeText(std::string t) { lastText = std::move(t); }
};

class UITest : public ::testing::Test {
 protected:
  UITest() {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Reset here and in the destructor, so screen settings from one test do not reach the next.
    Platform::Screen::Reset();
    scene = engine.Scenes().CreateScene("Test");
  }
  ~UITest() override { Platform::Screen::Reset(); }

  Platform::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto* go = Platform::GameObject::Create(name);
    go->UseRectTransform();
    go->AddComponent<Platform::Canvas>()->SetSortingOrder(sortingOrder);
    return go;
  }
  static Platform::GameObject* MakeRect(const std::string& name, Platform::GameObject* parent, Platform::Vector2 center,
                                        Platform::Vector2 size) {
    auto* go = Platform::GameObject::Create(name, parent->transform());
    go->UseRectTransform();
    // The cast is unchecked, so UseRectTransform() has to come first.
    auto* rt = static_cast<Platform::RectTransform*>(go->transform());
    // Pinning both anchors to the parent's bottom-left corner makes the position count from there
    // and leaves sizeDelta as the full size.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetAnchoredPosition(center);
    rt->SetSizeDelta(size);
    return go;
  }
  template <class T>
  static T* Make(const std::string& name, Platform::GameObject* parent, Platform::Vector2 center,
                 Platform::Vector2 size) {
    // Returns the component, not its object; callers reach the object through gameObject().
    return MakeRect(name, parent, center, size)->template AddComponent<T>();
  }
  UIPointerRecorder* Record(Platform::GameObject* go) {
    auto* r = go->AddComponent<UIPointerRecorder>();
    r->events = &events;
    return r;
  }
  // Unchecked as well: pass only objects that went through UseRectTransform(), as those from
  // MakeCanvas() and MakeRect() did.
  static Platform::RectTransform* RT(Platform::GameObject* go) {
    return static_cast<Platform::RectTransform*>(go->transform());
  }

  Platform::Engine engine;
  Platform::Scene* scene = nullptr;
  std::vector<std::string> events;
};

}  // namespace UITests
