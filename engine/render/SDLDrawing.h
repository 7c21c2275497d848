// One drawing operation on an SDL renderer, described whole (what, where, blend and colour)
// so it can be issued now or kept and issued later: the renderer keeps a headless frame's
// drawings until its pixels are asked for.
#pragma once

#include <SDL.h>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

struct SDLDrawing {
    enum class Kind {
        Clear,       // the whole output, alpha included, to the colour
        FillScreen,  // the whole output with the colour, blended
        FillRect,    // the destination with the colour, blended
        Copy,        // the texture's source onto the destination, turned by the angle
        Triangles,   // the four vertices as two triangles (0-1-2, 1-3-2), textured or not
    };

    // Issues it on the renderer's current target.
    void issue(SDL_Renderer* renderer) const;

    Kind kind = Kind::Clear;
    SDL_Texture* texture = nullptr;          // Copy and textured Triangles
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Color color{};                       // the fill's, or the texture's modulation
    SDL_Rect source{};                       // Copy: texture pixels
    SDL_FRect destination{};                 // Copy and FillRect: output pixels
    double angle = 0;                        // Copy: degrees clockwise about the centre
    SDL_RendererFlip flip = SDL_FLIP_NONE;   // Copy: after the rotation
    SDL_Vertex vertices[4]{};                // Triangles: output pixels
    RefPtr<Texture> keep;                    // the texture, alive while the drawing waits
};

}  // namespace engine
