#pragma once
// A run for the motion tests: one scene and frames of 1/64 s, a time step
// that adds up exactly, so a one-second change ends in frame 64 and not a
// rounding frame later. ArrivalProbe receives final messages; FrameHook
// runs code inside a frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace MotionTest {

constexpr float kFrame = 1.0f / 64;

class ArrivalProbe : public Platform::Behaviour {
  PLATFORM_OBJECT(ArrivalProbe, Platform::Behaviour)

 public:
  std::vector<std::string> received;  // "Name" or "Name(argument)"
  void OnArrivedToTarget(Platform::GameObject* value) {
    received.push_back(value ? "OnArrivedToTarget(" + value->name() + ")" : "OnArrivedToTarget");
  }
  void OnFinish() { received.push_back("OnFinish"); }
};

// Runs `once` in its next Update (it is the first object, so before the
// changers of objects made after it).
class FrameHook : public Platform::Behaviour {
  PLATFORM_OBJECT(FrameHook, Platform::Behaviour)

 public:
  std::function<void()> once;
  void Update() override {
    if (!once) return;
    auto f = std::move(once);
    once = nullptr;
    f();
  }
};

class RunFixture : public ::testing::Test {
 protected:
  RunFixture() { engine_.Scenes().CreateScene("Test"); }

  static Platform::GameObject* Make(const char* name, Platform::GameObject* parent = nullptr) {
    return Platform::GameObject::Create(name, parent ? parent->transform() : nullptr);
  }
  void Frames(int n) { engine_.Run(n, kFrame); }

  Platform::Engine engine_;
  Platform::LogCapture log_;
};

}  // namespace MotionTest
