/*
 * Replays one stored drawing as SDL calls. Clears and fills finish inside the switch; copies and
 * triangles go on to set the blend state, then pick the plainest SDL call that can express them.
 */
#include "engine/render/SDLDrawing.h"

namespace engine {
namespace {
constexpr int kTwoTriangles[6] = {0, 1, 2, 1, 3, 2};
}  // namespace

void SDLDrawing::issue(SDL_Renderer* renderer) const {
    switch (kind) {
        case Kind::Clear:
            SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
            SDL_RenderClear(renderer);
            return;
        case Kind::FillScreen:
        case Kind::FillRect:
            SDL_SetRenderDrawBlendMode(renderer, blend);
            SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer, kind == Kind::FillRect ? &destination : nullptr);
            return;
        case Kind::Copy:
        case Kind::Triangles:
            break;
    }
    // Set again for each drawing, since drawings of one texture may differ in blend and colour.
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, blend);
    }
    if (kind == Kind::Triangles) {
        SDL_RenderGeometry(renderer, texture, vertices, 4, kTwoTriangles, 6);
    } else if (angle == 0 && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer, texture, &source, &destination);
    } else {
        // The pivot is relative to the destination: a 40 by 20 box turns about (20, 10).
        const SDL_FPoint pivot{destination.w / 2, destination.h / 2};
        SDL_RenderCopyExF(renderer, texture, &source, &destination, angle, &pivot, flip);
    }
}

}  // namespace engine
