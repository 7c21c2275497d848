// Opened fonts and their rendered glyphs, shared by every label. Fonts are keyed by file,
// face index, pixel size and outline thickness; each glyph is rendered once (an 8-bit
// coverage bitmap) and kept. System font names map to installed CJK faces through a table
// and fontconfig; an unknown name falls back to the default CJK face. Needs SDL2_ttf only
// (no renderer), so measuring works headless.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A font file and the face inside it (collections hold several).
struct FontFace {
    std::string path;  // absolute file path
    int index = 0;     // face within a collection
    bool valid() const { return !path.empty(); }
};

// One rendered glyph: coverage rows, top row first, placed relative to the pen.
struct GlyphBitmap {
    std::vector<uint8_t> coverage;  // width * height bytes, 0..255
    int width = 0;                  // pixels
    int height = 0;                 // pixels (the font's height, outline included)
    int left = 0;                   // pixels from the pen to the bitmap's left edge
    int advance = 0;                // pixels the pen moves
};

class FontLibrary {
public:
    static FontLibrary* getInstance();

    // The face for a system font name ("HiraKakuProN-W6" and the like).
    FontFace resolveSystemFont(const std::string& name);
    // The face used for names not in the table and for glyphs a font lacks.
    FontFace defaultFace();
    // An opened font; null when the file cannot be opened.
    TTF_Font* getFont(const FontFace& face, int pixelSize, int outline = 0);
    // The glyph of a code point, rendered on first use; null when the font lacks it.
    const GlyphBitmap* getGlyph(TTF_Font* font, char32_t codePoint);
    bool hasGlyph(TTF_Font* font, char32_t codePoint) const;
    // Closes every font (glyph bitmaps go with them).
    void clear();

private:
    FontLibrary();
    ~FontLibrary();
    FontFace match(const std::string& pattern);

    struct OpenFont {
        TTF_Font* font = nullptr;                                       // owned
        std::map<char32_t, std::unique_ptr<GlyphBitmap>> glyphs;        // rendered so far
    };
    std::map<std::tuple<std::string, int, int, int>, OpenFont> fonts_;  // (path, face, px, outline)
    std::map<std::string, FontFace> systemFaces_;                       // name -> resolved face
    FontFace default_;                                                  // resolved once
    bool ttfReady_ = false;                                             // TTF_Init succeeded
};

}  // namespace engine
