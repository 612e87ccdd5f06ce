// The windowed backend on SDL's dummy video driver (no display needed):
// events through SDL's queue, drawing in the render phase, F12, resizing.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "Platform/Backend/FrameDriver.h"
#include "Platform/Backend/SdlBackend.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/UIQueries.h"
#include "RenderFixture.h"
#include "Support/TempDir.h"

namespace {

using namespace RenderTests;
namespace fs = std::filesystem;

class SdlBackendTest : public FixtureScene {
 protected:
  // The base constructor has already chosen SDL's dummy drivers by the time the backend is created
  // here, so no display is needed. The square window leaves bars at both sides of the portrait
  // picture.
  SdlBackendTest() {
    folder = scratch.Path() / "shots";  // made by the backend
    Platform::SdlBackend::Settings settings;
    settings.size = {600, 600};
    settings.screenshotFolder = folder;
    std::string error;
    backend = Platform::SdlBackend::Create(settings, error);
    EXPECT_TRUE(backend) << error;
    if (backend) driver = std::make_unique<Platform::FrameDriver>(engine, *backend);
  }
  // The driver was built on the backend, so it goes first. Both go while the base class's engine
  // is still alive.
  ~SdlBackendTest() override {
    driver.reset();
    backend.reset();
  }
  void Push(SDL_Event e) { SDL_PushEvent(&e); }
  void Click(Platform::Vector2 reference) {
    // Uses drawable pixels as mouse coordinates, which holds only while the window and its
    // drawable have the same size.
    Platform::Vector2 at = backend->fit().ReferenceToDrawable(reference);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(at.x);
      e.button.y = static_cast<int>(at.y);
      Push(e);
    }
  }

  TestSupport::TempDir scratch{"shots"};
  fs::path folder;
  std::unique_ptr<Platform::SdlBackend> backend;
  std::unique_ptr<Platform::FrameDriver> driver;
};

TEST_F(SdlBackendTest, LetterboxesTheWindowAndTakesClicksThroughItsEventQueue) {
  ASSERT_TRUE(backend);
  EXPECT_STREQ(backend->Name(), "sdl");
  EXPECT_EQ(backend->fit().height, 600);
  // 600 x 9/16 = 337.5, rounded to 338.
  EXPECT_EQ(backend->fit().width, 338);
  EXPECT_EQ(Platform::Screen::width(), 338);
  Click(*Platform::UIQueries::CenterOf(*Find("/Canvas/Panel/Button")));
  // Click only queues the events; they are read when the driver runs frames.
  driver->RunFrames(2);
  EXPECT_TRUE(Find("/Canvas/Panel/Pressed")->activeSelf());
}

TEST_F(SdlBackendTest, F12WritesTheDrawnFrameIntoTheScreenshotFolder) {
  ASSERT_TRUE(backend);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F12;
  Push(key);
  driver->RunFrames(1);
  ASSERT_TRUE(fs::is_directory(folder));
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  // The scratch folder is new for each test, so a single file means a single screenshot.
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".png");
  SDL_Surface* shot = IMG_Load(files[0].string().c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 600);
  // The shot covers the whole window, bars included: the left one is (600 - 338) / 2 = 131 pixels
  // wide.
  EXPECT_TRUE(Near(PixelAt(shot, 5, 300), {0, 0, 0}, 0));
  Platform::Vector2 panel = backend->fit().ReferenceToDrawable({100, 800});
  EXPECT_TRUE(Near(PixelAt(shot, static_cast<int>(panel.x), static_cast<int>(panel.y)), Hex("#E8D8B0")));
  SDL_FreeSurface(shot);
}

TEST_F(SdlBackendTest, ResizingTheWindowMovesThePicture) {
  ASSERT_TRUE(backend);
  SDL_SetWindowSize(backend->window(), 540, 1200);
  // The new size takes effect once a frame has run. Width now limits the picture: 540 x 16/9 = 960
  // high, with (1200 - 960) / 2 = 120 above it.
  driver->RunFrames(1);
  EXPECT_EQ(backend->fit().width, 540);
  EXPECT_EQ(backend->fit().height, 960);
  EXPECT_EQ(backend->fit().y, 120);
  EXPECT_EQ(Platform::Screen::height(), 960);
}

}  // namespace
