#pragma once
// Turns SDL events into the game's input, for the current engine:
// - the left mouse button and the first finger on a touch screen become
//   pointer down, move and up in reference space (through the ScreenFit),
//   for the EventSystem; further fingers are ignored (no multi-touch), and
//   touches never arrive twice as mouse events (see ConfigureHints). Moves
//   are merged: only the last position before the next press, release or
//   the end of the frame's events is sent;
// - keys become KeyInput presses by name (space, enter, escape, backspace,
//   arrows, f12, tab, home, end, delete, letters, digits; the phone's back
//   button is escape). While an input field is focused, typed text,
//   backspace and enter go to it instead;
// - losing and regaining the window's focus (or the app going to the
//   background and back) pause and resume the application.
#include <SDL.h>

#include <optional>

#include "Platform/Backend/ScreenFit.h"
#include "Platform/Core/Math.h"

namespace Platform {

class InputMapper {
 public:
  // What the backend itself must do about an event.
  enum class Action { None, Quit, Resized, Hidden, Shown, Screenshot, DeviceReset };

  // Touch and mouse stay apart: a touch is not also a mouse click, and the
  // mouse is not a touch. Call before the video subsystem starts.
  static void ConfigureHints();
  // The game's name for a key; null for keys the game does not use.
  static const char* KeyName(SDL_Keycode key);

  Action Handle(const SDL_Event& event, const ScreenFit& fit);
  // Sends the move held back, and starts or stops text input when an input
  // field gained or lost focus. Call after each batch of events.
  void Flush();

  bool applicationPaused() const { return paused_; }
  bool pointerDown() const { return mouseDown_ || finger_.has_value(); }

 private:
  void Down(Vector2 reference);
  void Move(Vector2 reference);
  void Up(Vector2 reference);
  void SetPaused(bool paused);
  Action Key(const SDL_KeyboardEvent& key);
  static bool InputFieldFocused();

  std::optional<Vector2> pendingMove_;
  bool mouseDown_ = false;
  std::optional<SDL_FingerID> finger_;
  SDL_TouchID touch_ = 0;
  bool paused_ = false;
  bool textInput_ = false;
};

}  // namespace Platform
