// Keyboard text for the focused edit box on the desktop: SDL text input runs only while a
// box has the focus; typed text is appended, Backspace deletes one character, Return (or
// keypad Enter) ends editing with the return callback. IME composition is left to SDL.
#pragma once

union SDL_Event;

namespace host {

class TextInput {
public:
    TextInput();
    // Starts or stops SDL text input to follow the focus; call once a frame.
    void sync();
    // True when the event was keyboard input that a focused box took.
    bool handle(const SDL_Event& event);

private:
    bool active_ = false;  // SDL text input is on
};

}  // namespace host
