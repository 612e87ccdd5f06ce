#pragma once
// The rendering fixture scene (tests/EndToEnd/Fixtures/Render) loaded into a
// fresh engine, and pixel helpers for pictures drawn offscreen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Screen.h"

namespace RenderTests {

inline std::filesystem::path FixtureContent() {
  return std::filesystem::path(STORYGAME_TESTS_DIR) / "EndToEnd" / "Fixtures" / "Render";
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// "#RRGGBB" as 0..255 channels.
inline Rgb Hex(const char* hex) {
  unsigned v = static_cast<unsigned>(std::strtoul(hex + 1, nullptr, 16));
  return {static_cast<int>(v >> 16 & 255), static_cast<int>(v >> 8 & 255), static_cast<int>(v & 255)};
}

inline Rgb PixelAt(SDL_Surface* surface, int x, int y) {
  Uint32 value = 0;
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  SDL_memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return {r, g, b};
}

// The software renderer rounds blends and filters a little differently
// from one build to the next; a few levels either way count as equal.
inline ::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 12) {
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << ") is not near (" << expected.r << ", " << expected.g << ", " << expected.b
                                       << ")";
}

class FixtureScene : public ::testing::Test {
 protected:
  FixtureScene() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Platform::Screen::Reset();
    Platform::Resources::Get().SetContentRoot(FixtureContent());
    engine.Scenes().SetSceneBuilder(Platform::DataLoader::SceneBuilder());
    engine.Scenes().LoadSceneNow("Render");
    // Data files cannot set Image.type yet (the key names the component).
    if (auto* ring = Find("/Canvas/Panel/Ring"))
      ring->GetComponent<Platform::Image>()->SetType(Platform::ImageType::Filled);
    engine.Step(1.0f / 60);
  }
  ~FixtureScene() override { Platform::Screen::Reset(); }

  static Platform::GameObject* Find(const std::string& path) {
    for (Platform::GameObject* root : Platform::SceneManager::Get().GetActiveScene()->GetRootGameObjects()) {
      std::string rest = path.substr(1);
      size_t slash = rest.find('/');
      if (root->name() != rest.substr(0, slash)) continue;
      return slash == std::string::npos ? root : root->Find(rest.substr(slash + 1));
    }
    return nullptr;
  }

  Platform::Engine engine;
};

}  // namespace RenderTests
