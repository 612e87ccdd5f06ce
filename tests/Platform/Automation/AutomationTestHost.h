#pragma once
// A script host around a bare engine with one empty scene: what the app's
// host does, minus content and preferences.
#include <memory>

#include "Platform/Automation/ScriptRunner.h"
#include "Platform/Backend/FrameDriver.h"
#include "Platform/Backend/HeadlessBackend.h"
#include "Platform/Core/Engine.h"

namespace AutomationTest {

class TestHost : public Platform::ScriptHost {
 public:
  TestHost() { Start(); }

  Platform::FrameDriver& Driver() override { return *driver; }
  void Restart() override {
    ++restarts;
    driver.reset();
    engine.reset();
    Start();
  }
  void Quit() override {
    ++quits;
    engine->Quit();
  }

  Platform::HeadlessBackend backend;
  std::unique_ptr<Platform::Engine> engine;
  std::unique_ptr<Platform::FrameDriver> driver;
  int restarts = 0;
  int quits = 0;

 private:
  void Start() {
    engine = std::make_unique<Platform::Engine>();
    engine->Scenes().CreateScene("Test");
    driver = std::make_unique<Platform::FrameDriver>(*engine, backend);
  }
};

}  // namespace AutomationTest
