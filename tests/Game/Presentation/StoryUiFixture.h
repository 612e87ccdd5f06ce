#pragma once
// A fresh run with one scene and helpers that build story UI in code:
// rects placed by their centre in reference space under a root canvas,
// windows as the window template has them (closed object with a canvas
// group, the window animator and the component), taps through the pointer
// dispatcher, frames of 1/60 s. The animator controllers come from the
// game's content folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Resources/AssetRef.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/UIQueries.h"

namespace StoryUi {

class Fixture : public ::testing::Test {
 protected:
  Fixture() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Platform::Log::SetMinimumLevel(Platform::LogLevel::Error);
    Platform::Screen::Reset();
    scene = engine.Scenes().CreateScene("Test");
  }
  ~Fixture() override { Platform::Screen::Reset(); }

  void Frames(int n) { engine.Run(n, 1.0f / 60.0f); }
  // Frames until `seconds` of game time have passed (1/60 s each).
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

  static Platform::GameObject* Canvas(const std::string& name, int sortingOrder = 0) {
    auto* go = Platform::GameObject::Create(name);
    go->UseRectTransform();
    go->AddComponent<Platform::Canvas>()->SetSortingOrder(sortingOrder);
    return go;
  }
  // A rect under `parent`, its centre at `center` from the parent's
  // bottom-left corner. Inactive when asked, before any component is added.
  static Platform::GameObject* Rect(const std::string& name, Platform::GameObject* parent, Platform::Vector2 center,
                                    Platform::Vector2 size, bool active = true) {
    auto* go = Platform::GameObject::Create(name, parent ? parent->transform() : nullptr);
    if (!active) go->SetActive(false);
    go->UseRectTransform();
    auto* rt = static_cast<Platform::RectTransform*>(go->transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetAnchoredPosition(center);
    rt->SetSizeDelta(size);
    return go;
  }
  static Platform::Animator* Animate(Platform::GameObject* go, const std::string& controller) {
    auto* animator = go->AddComponent<Platform::Animator>();
    animator->SetController(Platform::AssetRef<Platform::AnimatorController>(controller));
    EXPECT_TRUE(animator->controller()) << controller;
    return animator;
  }
  // A closed window of type W under the manager's object, centred on the
  // screen, with an image that takes taps.
  template <class W>
  static W* MakeWindow(Platform::GameObject* managerObject, const std::string& name,
                       Platform::Vector2 size = {800, 600}) {
    Platform::GameObject* go = Rect(name, managerObject, {540, 960}, size, false);
    go->AddComponent<Platform::Image>();
    go->AddComponent<Platform::CanvasGroup>();
    Animate(go, "Animators/Window");
    return go->AddComponent<W>();
  }
  // A tap at the centre of the object, delivered in the next frame.
  void Tap(const Platform::GameObject* go) {
    ASSERT_NE(go, nullptr);
    auto center = Platform::UIQueries::CenterOf(*go);
    ASSERT_TRUE(center.has_value()) << go->Path();
    Platform::EventSystem::Get().Tap(*center);
    Frames(1);
  }
  void TapAt(Platform::Vector2 point) {
    Platform::EventSystem::Get().Tap(point);
    Frames(1);
  }

  Platform::Engine engine;
  Platform::Scene* scene = nullptr;
};

}  // namespace StoryUi
