// The particle emitter: its rate, lifetimes, buffer, world-space trail, the
// end of a single play, and its particles in the world's drawing list.
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Rendering/ParticleSystemRenderer.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/Rendering/WorldRenderList.h"
#include "Platform/UI/Screen.h"

namespace {

using namespace Platform;

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() {
    Screen::Reset();
    engine.Scenes().CreateScene("World");
    camera = GameObject::Create("Camera")->AddComponent<Camera>();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "Sprites/dot";
    sprite->width = sprite->height = 10;
    dot = AssetRef<Sprite>("Sprites/dot", sprite);
  }
  ~ParticleSystemTest() override { Screen::Reset(); }

  // One particle a frame at 1/60 s frames, living `lifetime` seconds.
  ParticleSystem* Make(float lifetime, int maxParticles = 100) {
    GameObject* go = GameObject::Create("Sparks");
    go->SetActive(false);
    auto* system = go->AddComponent<ParticleSystem>();
    system->sprite = dot;
    system->emissionRate = 60;
    system->startLifetime = lifetime;
    system->startSpeed = 0;
    system->maxParticles = maxParticles;
    go->SetActive(true);
    return system;
  }

  Engine engine;
  Camera* camera = nullptr;
  AssetRef<Sprite> dot;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndDropsParticlesAtTheEndOfTheirLives) {
  ParticleSystem* system = Make(0.25f);
  engine.Run(10);
  EXPECT_EQ(system->particleCount(), 10);
  engine.Run(20);
  // Steady state: a quarter of a second's worth (the one reaching its end
  // this frame is gone).
  EXPECT_NEAR(system->particleCount(), 15, 1);
  system->Stop();
  EXPECT_TRUE(system->isPlaying());
  engine.Run(16);
  EXPECT_EQ(system->particleCount(), 0);
  engine.Run(1);
  EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, TheBufferNeverGrowsPastItsSize) {
  ParticleSystem* system = Make(10, 5);
  const auto* storage = system->particles().data();
  engine.Run(30);
  EXPECT_EQ(system->particleCount(), 5);
  EXPECT_EQ(system->particles().data(), storage);
}

TEST_F(ParticleSystemTest, ASinglePlayEmitsForItsDurationAndParticlesStayWhereTheyWereLeft) {
  ParticleSystem* system = Make(10);
  system->looping = false;
  system->duration = 0.25f;
  system->Play();
  engine.Run(5);
  system->transform()->SetPosition({3, 4, 0});
  engine.Run(60);
  EXPECT_NEAR(system->particleCount(), 15, 1);
  EXPECT_FALSE(system->isEmitting());
  EXPECT_EQ(system->particles().front().position, (Vector2{0, 0}));  // a trail: not moved with the emitter
  EXPECT_EQ(system->particles().back().position, (Vector2{3, 4}));
}

TEST_F(ParticleSystemTest, ParticlesAreDrawnWhileTheRendererIsOn) {
  ParticleSystem* system = Make(1);
  engine.Run(3);
  auto items = WorldRenderList::Collect(camera);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].sprite, dot.get());
  EXPECT_EQ(items[0].renderer.get(), system->renderer());

  system->renderer()->SetEnabled(false);
  EXPECT_TRUE(WorldRenderList::Collect(camera).empty());
  engine.Run(2);
  EXPECT_EQ(system->particleCount(), 5);  // the simulation goes on while hidden
}

}  // namespace
