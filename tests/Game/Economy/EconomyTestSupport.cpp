/*
 * Gives each test a fresh engine with one scene, a canvas and a recording effect player, and drops
 * that engine afterwards. The raw pointers kept by the fixture lead to objects made inside the
 * engine, so they are good only between SetUp and TearDown. UI helpers hang new objects under the
 * canvas unless a parent is given, which means SetUp has to come first.
 */
#include "EconomyTestSupport.h"

#include <cstdlib>

#include "Persistence/SaveManager.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/UI/Canvas.h"

namespace EconomyTest {

REGISTER_TYPE(EconomySfxRecorder) {}

void EconomyFixture::SetUp() {
  engine_ = std::make_unique<Platform::Engine>();
  engine_->Scenes().CreateScene("Test");
  // A new store on each SetUp keeps preferences written by one test out of the next.
  Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());

  canvas_ = Platform::GameObject::Create("Canvas");
  canvas_->UseRectTransform();
  canvas_->AddComponent<Platform::Canvas>();

  Platform::GameObject* audio = Platform::GameObject::Create("SFX");
  auto* source = audio->AddComponent<Platform::AudioSource>();
  source->SetPlayOnAwake(false);
  sfx_ = audio->AddComponent<EconomySfxRecorder>();
  sfx_->audioSource = source;
  for (const char* name : {"clock", "coin"})
    sfx_->audioClips.emplace_back(name, Platform::AudioClip::CreateSilent(name, 0.05));
}

void EconomyFixture::TearDown() { engine_.reset(); }

Persistence::SaveData& EconomyFixture::Record() { return Persistence::SaveManager::SaveData(); }

Platform::GameObject* EconomyFixture::UiObject(const std::string& name, Platform::GameObject* parent,
                                               Platform::Vector2 anchored) {
  Platform::GameObject* go = Platform::GameObject::Create(name, (parent ? parent : canvas_)->transform());
  go->UseRectTransform();
  // The cast depends on the UseRectTransform call just before it, which makes this transform a
  // RectTransform.
  static_cast<Platform::RectTransform*>(go->transform())->SetAnchoredPosition(anchored);
  return go;
}

Platform::AssetRef<Platform::Template> EconomyFixture::MemoryTemplate(const std::string& name,
                                                                      const std::string& json) {
  auto made = std::make_shared<Platform::Template>();
  made->name = name;
  made->data = Platform::Json::parse(json);
  return Platform::AssetRef<Platform::Template>(name, made);
}

}  // namespace EconomyTest
