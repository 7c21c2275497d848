/*
 * Turns font names into font files, opens them with SDL_ttf and renders their glyphs, caching at
 * every stage. A name resolves through the table and fontconfig to a face, getFont opens that face
 * at a size and outline, and getGlyph takes the resulting pointer to find or render a bitmap. The
 * pointers handed out belong to the library and stay valid until clear().
 */
#include "engine/label/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

// System font names of the game mapped to fontconfig patterns of installed faces.
const std::pair<const char*, const char*> kSystemFontTable[] = {
    {"HiraKakuProN-W6", "Noto Sans CJK JP:style=Bold"},
    {"HiraKakuProN-W3", "Noto Sans CJK JP:style=Regular"},
    {"HiraginoSans-W6", "Noto Sans CJK JP:style=Bold"},
    {"HiraginoSans-W3", "Noto Sans CJK JP:style=Regular"},
};
constexpr const char* kDefaultPattern = "Noto Sans CJK JP:style=Regular";
constexpr const char* kLastResortPattern = "IPAGothic";

}  // namespace

FontLibrary* FontLibrary::getInstance() {
    static FontLibrary* library = new FontLibrary();  // fonts live for the process
    return library;
}

FontLibrary::FontLibrary() {
    // If this fails, getFont returns null for every request, while resolving names still works.
    ttfReady_ = TTF_WasInit() || TTF_Init() == 0;
    if (!ttfReady_) log("fonts: TTF_Init failed: %s", TTF_GetError());
}

FontLibrary::~FontLibrary() { clear(); }

// Resolved faces are kept, since they hold paths rather than open fonts.
void FontLibrary::clear() {
    for (auto& [key, open] : fonts_)
        if (open.font) TTF_CloseFont(open.font);
    fonts_.clear();
}

FontFace FontLibrary::match(const std::string& pattern) {
    FontFace face;
    static const bool ready = [] {
        if (!FcInit()) return false;
        std::atexit([] { FcFini(); });  // fontconfig's caches go at exit
        return true;
    }();
    if (!ready) return face;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return face;
    // Fontconfig needs both substitutions before matching. It then picks the closest installed
    // font, so the face found may differ from the one named.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pat, &result);
    if (found) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file) {
            // The string belongs to the found pattern, so it is copied before that is destroyed.
            face.path = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
        }
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pat);
    return face;
}

FontFace FontLibrary::defaultFace() {
    if (!default_.valid()) {
        default_ = match(kDefaultPattern);
        if (!default_.valid()) default_ = match(kLastResortPattern);
    }
    return default_;
}

FontFace FontLibrary::resolveSystemFont(const std::string& name) {
    auto cached = systemFaces_.find(name);
    if (cached != systemFaces_.end()) return cached->second;
    FontFace face;
    for (const auto& [known, pattern] : kSystemFontTable)
        if (name == known) face = match(pattern);
    // The fallback is cached under the requested name too, so an unknown name is matched once.
    if (!face.valid()) face = defaultFace();
    systemFaces_[name] = face;
    return face;
}

TTF_Font* FontLibrary::getFont(const FontFace& face, int pixelSize, int outline) {
    if (!ttfReady_ || !face.valid() || pixelSize <= 0) return nullptr;
    // The outline is part of the key because it is set on the font object itself; sharing one
    // object would change glyphs rendered later for other labels.
    const auto key = std::make_tuple(face.path, face.index, pixelSize, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.font;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (!font) {
        log("fonts: cannot open %s: %s", face.path.c_str(), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key].font = font;
    return font;
}

bool FontLibrary::hasGlyph(TTF_Font* font, char32_t cp) const {
    return font && TTF_GlyphIsProvided32(font, Uint32(cp)) != 0;
}

const GlyphBitmap* FontLibrary::getGlyph(TTF_Font* font, char32_t cp) {
    if (!font) return nullptr;
    OpenFont* open = nullptr;
    // Finds the cache by font pointer; a font that was not opened here, or was closed by clear(),
    // yields null.
    for (auto& [key, f] : fonts_)
        if (f.font == font) open = &f;
    if (!open) return nullptr;
    auto it = open->glyphs.find(cp);
    if (it != open->glyphs.end()) return it->second.get();
    if (!hasGlyph(font, cp)) return nullptr;

    auto glyph = std::make_unique<GlyphBitmap>();
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance);
    glyph->advance = advance;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, Uint32(cp), SDL_Color{255, 255, 255, 255});
    if (s) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (rgba) {
            glyph->width = rgba->w;
            glyph->height = rgba->h;
            // With an outline of 1, a minx of -2 gives -3, and a minx of 3 gives -1.
            glyph->left = std::min(0, minx) - TTF_GetFontOutline(font);
            glyph->coverage.resize(size_t(rgba->w) * rgba->h);
            for (int y = 0; y < rgba->h; ++y) {
                const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
                // The glyph is drawn in white, so its shape is in the alpha channel, the fourth
                // byte of each pixel. Source rows advance by pitch, which can exceed width * 4;
                // the coverage rows are packed.
                for (int x = 0; x < rgba->w; ++x) glyph->coverage[size_t(y) * rgba->w + x] = row[x * 4 + 3];
            }
            SDL_FreeSurface(rgba);
        }
    }
    const GlyphBitmap* out = glyph.get();
    // A glyph whose rendering failed is stored as well, with its advance and an empty bitmap. The
    // map owns it through a pointer, so its address holds as more glyphs are added.
    open->glyphs[cp] = std::move(glyph);
    return out;
}

}  // namespace engine
