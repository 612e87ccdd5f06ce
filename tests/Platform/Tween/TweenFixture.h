#pragma once
// An engine with one scene and 1/60 s frames for the tween tests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Time/Time.h"
#include "Platform/Tween/TweenManager.h"

class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  TweenFixture() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine.Scenes().CreateScene("Test");
  }

  // Steps until `done` holds; the number of the frame it first held in
  // (1-based), or -1 after `limit` frames.
  template <class F>
  int FramesUntil(F done, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
      engine.Step(kFrame);
      if (done()) return i;
    }
    return -1;
  }

  Platform::Engine engine;
};
