#pragma once
// A run for the scene-flow tests: an engine with an in-memory preferences
// store and scenes given as data-file text by name (what the scene loader
// loads comes from there).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Persistence/SaveData.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Reflection/Json.h"
#include "Support/SoundDevice.h"

namespace SceneFlowTest {

// The persistent scene of the tests: the scene loader alone.
inline constexpr const char* kGameScene = R"({ "children": [
  { "name": "SceneLoader", "components": [ { "type": "SceneLoader" } ] } ] })";

class SceneFlowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Scene `name` is built from this data from now on.
  void DefineScene(const std::string& name, const std::string& json) { scenes_[name] = json; }
  // A scene with one root object "Root" and nothing on it.
  void DefineEmptyScene(const std::string& name);
  Platform::Scene* LoadNow(const std::string& name);
  void Frames(int n) { engine_->Run(n, 1.0f / 60.0f); }

  std::vector<std::string> LoadedScenes() const;
  std::vector<std::string> KeptRoots() const;
  static Persistence::SaveData& Record();
  // The stored live record, parsed; null when nothing is stored.
  static Platform::Json Stored();
  // The object at "/Root/Child" in the loaded scenes (kept ones included).
  static Platform::GameObject* Find(const std::string& path);

  TestSupport::NoSoundDevice noSound_;
  std::unique_ptr<Platform::Engine> engine_;
  std::map<std::string, std::string> scenes_;
  Platform::LogCapture log_;
};

}  // namespace SceneFlowTest
