/*
 * Keeps SDL text input in step with the edit box focus and feeds keyboard events to the focused
 * box. sync() calls SDL only when the focus state differs from the remembered one, and handle()
 * returns false for events the caller may use itself.
 */
#include "host/common/TextInput.h"

#include <SDL.h>

#include "engine/ui/EditBox.h"

using engine::EditBox;

namespace host {

TextInput::TextInput() {
    // SDL turns text input on with the video subsystem; it follows the focus from here.
    active_ = SDL_IsTextInputActive() == SDL_TRUE;
    sync();
}

void TextInput::sync() {
    const bool wanted = EditBox::getFocused() != nullptr;
    if (wanted == active_) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    active_ = wanted;
}

bool TextInput::handle(const SDL_Event& event) {
    EditBox* box = EditBox::getFocused();
    if (!box) return false;
    switch (event.type) {
        case SDL_TEXTINPUT:
            return box->insertText(event.text.text);
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    return box->deleteBackward();
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    // Repeats of a held Return are taken without effect, so one press cannot end
                    // editing more than once.
                    if (event.key.repeat) return true;
                    box->finishEditing(true);
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace host
