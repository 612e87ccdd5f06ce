/*
 * Makes objects whose animation events can be checked as text. A test parses JSON into a
 * controller, hands it to Animated, steps the engine and compares the recorder's journal with the
 * lines it expects. Clip events reach the recorder by method name, and each note carries the frame
 * count, so one comparison covers which events came, in what order and when.
 */
#pragma once
// An engine with one scene, 1/60 s frames, and a component that writes the
// animation events it gets into a journal with the frame number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Time/Time.h"

class AnimatorTestRecorder : public Platform::Behaviour {
  PLATFORM_OBJECT(AnimatorTestRecorder, Platform::Behaviour)

 public:
  void Hit() { Note("Hit"); }
  void Mark(std::string what) { Note("Mark " + what); }
  void Number(float value) { Note("Number " + std::to_string(value)); }
  void Count(int value) { Note("Count " + std::to_string(value)); }
  void HideSelf() {
    // Noted before the object is switched off, so the entry is written while it is still active.
    Note("HideSelf");
    gameObject()->SetActive(false);
  }
  void DestroySelf() {
    Note("DestroySelf");
    Platform::Destroy(gameObject());
  }
  void PlayOther() {
    Note("PlayOther");
    gameObject()->GetComponent<Platform::Animator>()->Play("Other");
  }

  std::vector<std::string> journal;
  std::vector<std::string>* copy = nullptr;  // outlives the recorder

 private:
  void Note(const std::string& what) {
    // Mark("opened") in frame 41 gives "Mark opened @41". Numbers go through std::to_string, so
    // Number(0.5f) gives "Number 0.500000" and the frame.
    journal.push_back(what + " @" + std::to_string(Platform::Time::frameCount()));
    if (copy) copy->push_back(journal.back());
  }
};

class AnimatorFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  AnimatorFixture() {
    // The last argument 0 keeps a driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine.Scenes().CreateScene("Test");
  }

  std::shared_ptr<const Platform::AnimatorController> Controller(const std::string& json,
                                                                 const std::string& name = "Test") {
    auto controller = Platform::AnimatorController::Parse(json, name);
    // EXPECT does not end the test, so after a failed parse the caller goes on with a null
    // controller.
    EXPECT_TRUE(controller) << "controller " << name << " did not parse";
    return controller;
  }

  // An object with a recorder and an animator playing `controller`.
  Platform::Animator* Animated(const std::string& name, std::shared_ptr<const Platform::AnimatorController> controller,
                               AnimatorTestRecorder** recorder = nullptr, Platform::Transform* parent = nullptr) {
    auto* go = Platform::GameObject::Create(name, parent);
    auto* r = go->AddComponent<AnimatorTestRecorder>();
    if (recorder) *recorder = r;
    auto* animator = go->AddComponent<Platform::Animator>();
    animator->SetController(std::move(controller));
    return animator;
  }

  Platform::Engine engine;
};
