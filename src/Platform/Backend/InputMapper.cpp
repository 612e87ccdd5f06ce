/*
 * Translates SDL events into pointer calls on the EventSystem, named presses on KeyInput and pause
 * changes on the engine, and returns what is left for the backend to do. Handle sees one event at
 * a time; a move is held in pendingMove_ until Flush, a press or a release settles it. There is
 * one pointer at a time: mouseDown_ and finger_ lock each other out until the holder lets go.
 * Flush must follow each batch, or moves stay unsent and text input does not follow the focus.
 */
#include "Platform/Backend/InputMapper.h"

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/KeyInput.h"

namespace Platform {

void InputMapper::ConfigureHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The phone's back button arrives as a key.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

const char* InputMapper::KeyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_SPACE:
      return "space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "enter";
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return "escape";
    case SDLK_BACKSPACE:
      return "backspace";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_TAB:
      return "tab";
    case SDLK_F12:
      return "f12";
    case SDLK_HOME:
      return "home";
    case SDLK_END:
      return "end";
    case SDLK_DELETE:
      return "delete";
    default:
      break;
  }
  static const char* const kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                         "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  // SDL's key codes for letters and digits run in sequence, so the distance from the first one is
  // the table index: SDLK_c - SDLK_a is 2, which gives "c".
  if (key >= SDLK_a && key <= SDLK_z) return kLetters[key - SDLK_a];
  if (key >= SDLK_0 && key <= SDLK_9) return kDigits[key - SDLK_0];
  return nullptr;
}

bool InputMapper::InputFieldFocused() {
  GameObject* selected = EventSystem::Get().currentSelectedGameObject();
  auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
  return field && field->isFocused();
}

void InputMapper::Down(Vector2 reference) {
  // The held move goes out first, so hover is brought up to date before the press lands.
  Flush();
  EventSystem::Get().PointerDown(reference);
}

void InputMapper::Move(Vector2 reference) { pendingMove_ = reference; }

void InputMapper::Up(Vector2 reference) {
  // The held move is dropped unsent, since the release brings a later position of its own.
  pendingMove_.reset();
  EventSystem::Get().PointerUp(reference);
}

void InputMapper::Flush() {
  if (pendingMove_) {
    EventSystem::Get().PointerMove(*pendingMove_);
    pendingMove_.reset();
  }
  // Focus is compared with the last state given to SDL, so text input starts or stops once per
  // change however often this runs.
  bool wanted = InputFieldFocused();
  if (wanted != textInput_) {
    textInput_ = wanted;
    // On a phone this shows or hides the on-screen keyboard.
    if (wanted)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
}

void InputMapper::SetPaused(bool paused) {
  // Losing focus and going to the background can both report a pause; only a real change reaches
  // the engine.
  if (paused == paused_) return;
  paused_ = paused;
  Engine::Current().SetApplicationPaused(paused);
}

InputMapper::Action InputMapper::Key(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  if (InputFieldFocused()) {
    EventSystem& events = EventSystem::Get();
    if (code == SDLK_BACKSPACE) {
      events.SendBackspace();
      return Action::None;
    }
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER) {
      // A held enter submits once, whereas a held backspace above goes on deleting with each
      // repeat.
      if (!key.repeat) events.SendSubmit();
      return Action::None;
    }
    // The rest of the typing comes as text; escape and the like stay keys.
    if (code != SDLK_ESCAPE && code != SDLK_AC_BACK && code != SDLK_F12) return Action::None;
  }
  if (key.repeat) return Action::None;  // a held key is one press
  const char* name = KeyName(code);
  if (!name) return Action::None;
  KeyInput::Get().Press(name);
  return code == SDLK_F12 ? Action::Screenshot : Action::None;
}

InputMapper::Action InputMapper::Handle(const SDL_Event& event, const ScreenFit& fit) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return Action::Quit;

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse events SDL made from a touch carry SDL_TOUCH_MOUSEID and are dropped, as is the real
      // mouse while a finger holds the pointer.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || finger_) break;
      {
        Vector2 at = fit.WindowToReference({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        // mouseDown_ pairs each release with a press that was sent on: if the press was ignored
        // because a finger was down, its release is ignored too.
        if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
          mouseDown_ = true;
          Down(at);
        } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
          mouseDown_ = false;
          Up(at);
        }
      }
      break;
    case SDL_MOUSEMOTION:
      // Moves without a press give hover (enter and exit) to the mouse.
      if (event.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
      Move(fit.WindowToReference({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
      break;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      // SDL gives finger positions as fractions of the window: x 0.5 in a window 540 units wide is
      // 270.
      Vector2 window{f.x * static_cast<float>(fit.windowWidth), f.y * static_cast<float>(fit.windowHeight)};
      Vector2 at = fit.WindowToReference(window);
      if (event.type == SDL_FINGERDOWN) {
        if (finger_ || mouseDown_) break;  // the first finger only
        finger_ = f.fingerId;
        // The touch device is kept beside the finger id, and later events must match both, so
        // another finger cannot move or release the pointer.
        touch_ = f.touchId;
        Down(at);
      } else if (finger_ && *finger_ == f.fingerId && touch_ == f.touchId) {
        if (event.type == SDL_FINGERMOTION) {
          Move(at);
        } else {
          finger_.reset();
          Up(at);
        }
      }
      break;
    }

    case SDL_KEYDOWN:
      return Key(event.key);
    case SDL_TEXTINPUT:
      if (InputFieldFocused()) EventSystem::Get().SendText(event.text.text);
      break;

    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetPaused(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          return Action::Resized;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          return Action::Hidden;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
          return Action::Shown;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      return Action::Hidden;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      return Action::Shown;
    case SDL_RENDER_DEVICE_RESET:
      return Action::DeviceReset;
    default:
      break;
  }
  return Action::None;
}

}  // namespace Platform
