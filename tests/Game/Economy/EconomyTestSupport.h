#pragma once
// Fixtures for the counter tests: an engine with an in-memory preferences
// store, a screen canvas, and an effect player that records what it is asked
// to play (and plays it, on a silent source).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Audio/SFXPlayer.h"
#include "Persistence/SaveData.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Data/Template.h"
#include "Platform/Resources/AssetRef.h"
#include "Support/SoundDevice.h"

namespace EconomyTest {

class EconomySfxRecorder : public Audio::SFXPlayer {
  PLATFORM_OBJECT(EconomySfxRecorder, Audio::SFXPlayer)

 public:
  void PlayOneShot(std::string_view clipName, float volumeScale) override {
    played.emplace_back(clipName);
    volumes.push_back(volumeScale);
    SFXPlayer::PlayOneShot(clipName, volumeScale);
  }
  int Count(std::string_view name) const {
    int n = 0;
    for (const auto& p : played) n += p == name;
    return n;
  }
  std::vector<std::string> played;
  std::vector<float> volumes;
};

class EconomyFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static Persistence::SaveData& Record();
  // A UI object under `parent` (the canvas when null).
  Platform::GameObject* UiObject(const std::string& name, Platform::GameObject* parent = nullptr,
                                 Platform::Vector2 anchored = {});
  // A template held in memory, as a scene field would name it.
  static Platform::AssetRef<Platform::Template> MemoryTemplate(const std::string& name, const std::string& json);
  void Frames(int n) { engine_->Run(n, 1.0f / 60.0f); }

  TestSupport::NoSoundDevice noSound_;  // timing only, as in headless runs
  std::unique_ptr<Platform::Engine> engine_;
  Platform::GameObject* canvas_ = nullptr;
  EconomySfxRecorder* sfx_ = nullptr;
  Platform::LogCapture log_;
};

}  // namespace EconomyTest
