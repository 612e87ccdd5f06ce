// Window coordinates to reference space through the letterbox, and SDL
// events into pointer, key, text and pause input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Backend/InputMapper.h"
#include "Platform/Backend/ScreenFit.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/KeyInput.h"
#include "Platform/UI/UIQueries.h"
#include "RenderFixture.h"

namespace {

using Platform::InputMapper;
using Platform::ScreenFit;
using Platform::Vector2;

// The picture keeps 9:16 and the spare space is split evenly. In 960x540 the height limits it: 540
// x 9/16 = 303.75, rounded to 304, and (960 - 304) / 2 = 328 is the left bar. In 1080x2400 the
// width limits it: the height is 1920 and (2400 - 1920) / 2 = 240 is the bar above.
TEST(ScreenFit, KeepsThePortraitPictureCentredInAnyWindow) {
  struct Case {
    int drawableW, drawableH, windowW, windowH;
    int x, y, w, h;
  } cases[] = {
      {540, 960, 0, 0, 0, 0, 540, 960},          // the default window: no bars
      {960, 540, 0, 0, 328, 0, 304, 540},        // landscape: bars left and right
      {1080, 2400, 0, 0, 0, 240, 1080, 1920},    // a taller phone: bars above and below
      {1080, 1920, 540, 960, 0, 0, 1080, 1920},  // HiDPI: twice the pixels of the window units
  };
  for (const Case& c : cases) {
    ScreenFit fit = ScreenFit::For(c.drawableW, c.drawableH, c.windowW, c.windowH);
    EXPECT_EQ(fit.x, c.x) << c.drawableW << "x" << c.drawableH;
    EXPECT_EQ(fit.y, c.y) << c.drawableW << "x" << c.drawableH;
    EXPECT_EQ(fit.width, c.w) << c.drawableW << "x" << c.drawableH;
    EXPECT_EQ(fit.height, c.h) << c.drawableW << "x" << c.drawableH;
  }
}

class InputMapperTest : public RenderTests::FixtureScene {
 protected:
  // SDL_Event is a union, so only the member that belongs to the type may be filled in.
  // Coordinates lose their fraction because SDL's mouse events carry whole window units. Passing
  // SDL_TOUCH_MOUSEID as which marks an event that SDL made from a touch.
  static SDL_Event Mouse(Uint32 type, Vector2 window, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = static_cast<int>(window.x);
      e.motion.y = static_cast<int>(window.y);
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(window.x);
      e.button.y = static_cast<int>(window.y);
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window, not in window units: (270, 480) in a
  // 540x960 window is sent as (0.5, 0.5).
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, Vector2 window, const ScreenFit& fit) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = window.x / static_cast<float>(fit.windowWidth);
    e.tfinger.y = window.y / static_cast<float>(fit.windowHeight);
    return e;
  }
  static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  // The window point (window units) over a reference point.
  static Vector2 WindowPointOf(const ScreenFit& fit, Vector2 reference) {
    // Two steps, because on HiDPI screens drawable pixels and window units differ. With a
    // 1080x1920 drawable in a 540x960 window, reference (540, 1440) is drawable (540, 480) and
    // window (270, 240).
    Vector2 drawable = fit.ReferenceToDrawable(reference);
    return {drawable.x * static_cast<float>(fit.windowWidth) / static_cast<float>(fit.drawableWidth),
            drawable.y * static_cast<float>(fit.windowHeight) / static_cast<float>(fit.drawableHeight)};
  }
  // Feeds the events in order as one batch, flushes the mapper, then steps the engine once so that
  // the scene has reacted before a test looks at it. Tests that need the returned Action call
  // mapper.Handle themselves.
  void Handle(std::initializer_list<SDL_Event> events, const ScreenFit& fit) {
    for (const SDL_Event& e : events) mapper.Handle(e, fit);
    mapper.Flush();
    engine.Step(1.0f / 60);
  }
  bool Pressed() { return Find("/Canvas/Panel/Pressed")->activeSelf(); }
  // Find returns null for a path that is not in the scene and the result is dereferenced here, so
  // the fixture has to keep this button under this path.
  Vector2 ButtonCentre() { return *Platform::UIQueries::CenterOf(*Find("/Canvas/Panel/Button")); }

  // Keeps its state between Handle calls, such as which finger is down, so a gesture may span
  // several batches. Each test starts with a new one.
  InputMapper mapper;
};

TEST_F(InputMapperTest, WindowPointsMapToReferenceSpaceThroughTheBars) {
  ScreenFit fit = ScreenFit::For(960, 540);
  fit.ApplyToScreen();
  // The corner of the picture, not of the window: x 328 maps to 0, and y 0 maps to 1920 because
  // reference y grows upwards. One window pixel is about 3.6 reference units here, hence the loose
  // tolerances.
  Vector2 topLeft = fit.WindowToReference({static_cast<float>(fit.x), 0});
  EXPECT_NEAR(topLeft.x, 0, 0.5f);
  EXPECT_NEAR(topLeft.y, 1920, 2);
  Vector2 centre = fit.WindowToReference({480, 270});
  EXPECT_NEAR(centre.x, 540, 3);
  EXPECT_NEAR(centre.y, 960, 3);
  // Points in the bars are not clamped to the picture's edge; a clamped x would be 0 and could hit
  // something there.
  EXPECT_LT(fit.WindowToReference({10, 270}).x, 0);  // in the left bar: left of the picture

  ScreenFit hiDpi = ScreenFit::For(1080, 1920, 540, 960);
  hiDpi.ApplyToScreen();
  Vector2 p = hiDpi.WindowToReference({270, 240});
  EXPECT_NEAR(p.x, 540, 0.01f);
  EXPECT_NEAR(p.y, 1440, 0.01f);
}

TEST_F(InputMapperTest, ClickAtTheButtonsPixelReachesIt) {
  for (ScreenFit fit : {ScreenFit::For(960, 540), ScreenFit::For(1080, 1920, 540, 960)}) {
    // Cleared on each pass, or the second window would pass on the first one's click.
    Find("/Canvas/Panel/Pressed")->SetActive(false);
    fit.ApplyToScreen();
    Vector2 at = WindowPointOf(fit, ButtonCentre());
    Handle({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONDOWN, at), Mouse(SDL_MOUSEBUTTONUP, at)}, fit);
    EXPECT_TRUE(Pressed()) << fit.drawableWidth << "x" << fit.drawableHeight;
  }
}

TEST_F(InputMapperTest, ClickInTheBarOrBesideTheButtonMissesIt) {
  ScreenFit fit = ScreenFit::For(960, 540);
  fit.ApplyToScreen();
  // Reference y grows upwards, so this is 120 units above the centre, past the button's edge but
  // still inside the picture.
  Vector2 beside = WindowPointOf(fit, ButtonCentre() + Vector2{0, 120});
  Handle({Mouse(SDL_MOUSEBUTTONDOWN, beside), Mouse(SDL_MOUSEBUTTONUP, beside)}, fit);
  // The picture starts at x 328 in this window, so x 5 is well inside the left bar.
  Handle({Mouse(SDL_MOUSEBUTTONDOWN, {5, 270}), Mouse(SDL_MOUSEBUTTONUP, {5, 270})}, fit);
  EXPECT_FALSE(Pressed());
}

TEST_F(InputMapperTest, FirstFingerTapsAndOthersAndTouchMiceAreIgnored) {
  ScreenFit fit = ScreenFit::For(540, 960);
  fit.ApplyToScreen();
  Vector2 button = WindowPointOf(fit, ButtonCentre());
  Vector2 away = WindowPointOf(fit, {540, 1700});
  // A second finger lifted over the button does not click it; the mouse
  // events SDL makes from a touch are not a second click either.
  Handle({Finger(SDL_FINGERDOWN, 7, away, fit), Finger(SDL_FINGERDOWN, 8, button, fit),
          Finger(SDL_FINGERUP, 8, button, fit), Mouse(SDL_MOUSEBUTTONDOWN, button, SDL_TOUCH_MOUSEID),
          Mouse(SDL_MOUSEBUTTONUP, button, SDL_TOUCH_MOUSEID)},
         fit);
  EXPECT_FALSE(Pressed());
  // Finger 7 went down first and is still held, so lifting finger 8 leaves the pointer down.
  EXPECT_TRUE(mapper.pointerDown());
  Handle({Finger(SDL_FINGERUP, 7, away, fit)}, fit);
  EXPECT_FALSE(mapper.pointerDown());
  // With finger 7 lifted the pointer is free again, and a finger with a new id can take it over.
  Handle({Finger(SDL_FINGERDOWN, 9, button, fit), Finger(SDL_FINGERUP, 9, button, fit)}, fit);
  EXPECT_TRUE(Pressed());
}

TEST_F(InputMapperTest, KeysBecomeNamedPressesOncePerPress) {
  std::vector<std::string> keys;
  Platform::KeyInput::Get().keyPressed.Add([&](const std::string& name) { keys.push_back(name); });
  ScreenFit fit = ScreenFit::For(540, 960);
  // F12 returns an action and is also reported as a key, which is why "f12" heads the list below.
  EXPECT_EQ(mapper.Handle(Key(SDLK_F12), fit), InputMapper::Action::Screenshot);
  Handle({Key(SDLK_SPACE), Key(SDLK_SPACE, true), Key(SDLK_RETURN), Key(SDLK_ESCAPE), Key(SDLK_AC_BACK),
          Key(SDLK_BACKSPACE), Key(SDLK_LEFT), Key(SDLK_a), Key(SDLK_7), Key(SDLK_F5)},
         fit);
  // Ten events give eight names: the repeated space and F5 add nothing, while Escape and the
  // Android back key both become "escape".
  EXPECT_EQ(keys,
            (std::vector<std::string>{"f12", "space", "enter", "escape", "escape", "backspace", "left", "a", "7"}));
}

TEST_F(InputMapperTest, TypingGoesToTheFocusedInputFieldNotToKeys) {
  std::vector<std::string> keys;
  Platform::KeyInput::Get().keyPressed.Add([&](const std::string& name) { keys.push_back(name); });
  auto* go = Platform::GameObject::Create("Field");
  go->UseRectTransform();
  go->transform()->SetParent(Find("/Canvas")->transform());
  auto* field = go->AddComponent<Platform::InputField>();
  Platform::EventSystem::Get().SetSelected(go);
  ASSERT_TRUE(field->isFocused());
  ScreenFit fit = ScreenFit::For(540, 960);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The text sits in a fixed array inside the event, so the copy is bounded by that array's size.
  // SDL sends it as UTF-8.
  SDL_strlcpy(text.text.text, "Ян", sizeof(text.text.text));
  Handle({text, Key(SDLK_SPACE), Key(SDLK_BACKSPACE), Key(SDLK_ESCAPE)}, fit);
  // Backspace removes a whole character, two bytes here. The space key adds nothing itself, since
  // characters come from text events; had it typed a space, Backspace would have removed that and
  // left both letters.
  EXPECT_EQ(field->text(), "Я");
  // Escape still reaches the key listeners while a field has the focus; Space and Backspace do
  // not.
  EXPECT_EQ(keys, (std::vector<std::string>{"escape"}));
  Handle({Key(SDLK_RETURN)}, fit);
  EXPECT_FALSE(field->isFocused());
}

// Keeps every pause call in order, so a test can tell a repeated call from a single one, which the
// engine's paused flag alone would not show.
class PauseRecorder : public Platform::Behaviour {
  PLATFORM_OBJECT(PauseRecorder, Platform::Behaviour)

 public:
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};
REGISTER_TYPE(PauseRecorder) {}

TEST_F(InputMapperTest, FocusLossPausesAndRegainResumesOnce) {
  auto* recorder = Platform::GameObject::Create("Recorder")->AddComponent<PauseRecorder>();
  ScreenFit fit = ScreenFit::For(540, 960);
  // The second loss arrives when the game is already paused and must not call OnApplicationPause
  // again; the recorder ends with one true and one false.
  Handle({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_LOST)}, fit);
  EXPECT_TRUE(engine.IsApplicationPaused());
  Handle({Window(SDL_WINDOWEVENT_FOCUS_GAINED)}, fit);
  EXPECT_FALSE(engine.IsApplicationPaused());
  EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
  // Resizing and quitting come back as actions for the caller to carry out.
  EXPECT_EQ(mapper.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED), fit), InputMapper::Action::Resized);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(mapper.Handle(quit, fit), InputMapper::Action::Quit);
}

}  // namespace
