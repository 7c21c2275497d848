// Build-time generator of placeholder images. Reads a manifest (tab-separated: name, width,
// height, colour, caption, optional sheet, optional shape, optional sheet texture) and
// writes, for each resolution directory (HD at 2x, SD at 1x), one PNG per loose image and a
// PNG plus plist per sheet; the sheet's PNG is "<sheet>.png" unless a row names another.
// Two outputs of one name are refused. Each picture is a filled rounded rectangle with its
// caption, so pieces are told apart on screen; shape "dot" makes a soft round dot
// (particles, brushes), "bettable" the roulette's bet table with its numbered cells,
// "wheel:T" a wheel of equal segments whose values the caption lists (comma-separated,
// segment 0 first), segment T at the top and the others clockwise in order ("wheel:T,R,G,B"
// paints every second segment in that colour instead of a lighter shade),
// "pointer:X,Y" adds a downward pointer whose tip is X, Y from the top left,
// "window:X,Y,W,H" leaves a see-through rectangle (design units from the top left) through
// which what lies under it shows (the reel window of the slot machine bodies),
// "lines:T,X1,Y1,X2,Y2,..." draws only strokes T wide between the point pairs (design units
// from the top left; the pay lines), "topcaption" puts the caption in the picture's top
// band, clear of what the game lays over its lower part (the jackpot frames), "arrow:L" and
// "downtriangle" draw arrows (the tutorial and tap arrows) and "within:X,Y,W,H" draws the
// picture in a part of its box only. A "\n" in a caption breaks it into lines.
// Usage: zel_imagegen MANIFEST FONT OUTPUT_ROOT
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/Manifest.h"

namespace {

struct Row {
    std::string name;     // file or frame name
    float width = 0;      // design units
    float height = 0;     // design units
    SDL_Color colour{};   // fill
    std::string caption;  // drawn centred
    std::string sheet;    // empty for a loose image
    std::string shape;    // "rounded" (default), "dot", "wheel:T", "pointer:X,Y", "window:X,Y,W,H",
                          // "lines:T,X1,Y1,X2,Y2,...", "topcaption", "arrow:L", "downtriangle"
                          // or "within:X,Y,W,H"
    std::string texture;  // the sheet's PNG when not "<sheet>.png"
    int line = 0;         // manifest line
};

struct Resolution {
    const char* directory;  // under the output root
    float scale;            // pixels per design unit
};
constexpr Resolution kResolutions[] = {{"HD", 2.0f}, {"SD", 1.0f}};
constexpr int kSheetPadding = 2;     // pixels between packed frames
constexpr int kSheetMaxWidth = 1024;  // pixels per shelf row
constexpr float kTopCaptionBand = 0.4f;  // share of the height a "topcaption" caption keeps to

bool parseColour(const std::string& text, SDL_Color& out) {
    std::string hex = text;
    if (!hex.empty() && hex[0] == '#') hex = hex.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned value = 0;
    if (std::sscanf(hex.c_str(), "%x", &value) != 1) return false;
    if (hex.size() == 6) value = (value << 8) | 0xFF;
    out = {Uint8(value >> 24), Uint8(value >> 16), Uint8(value >> 8), Uint8(value)};
    return true;
}

bool readManifest(const std::string& path, std::vector<Row>& rows) {
    return manifest::read("imagegen", path, [&](const std::vector<std::string>& f, int number) {
        Row r;
        r.line = number;
        if (f.size() < 4) {
            std::fprintf(stderr, "imagegen: %s:%d: expected name, width, height, colour\n", path.c_str(), number);
            return false;
        }
        r.name = f[0];
        r.width = std::strtof(f[1].c_str(), nullptr);
        r.height = std::strtof(f[2].c_str(), nullptr);
        if (r.name.empty() || r.name.find("..") != std::string::npos || r.width <= 0 || r.height <= 0 ||
            !parseColour(f[3], r.colour)) {
            std::fprintf(stderr, "imagegen: %s:%d: bad row\n", path.c_str(), number);
            return false;
        }
        if (f.size() > 4) r.caption = f[4];
        if (f.size() > 5) r.sheet = f[5];
        r.shape = f.size() > 6 && !f[6].empty() ? f[6] : "rounded";
        if (f.size() > 7) r.texture = f[7];
        rows.push_back(r);
        return true;
    });
}

void putPixel(SDL_Surface* s, int x, int y, SDL_Color c, float coverage) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h || coverage <= 0) return;
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    const float a = std::min(1.0f, coverage) * c.a / 255.0f;
    const float da = p[3] / 255.0f;
    const float oa = a + da * (1 - a);
    if (oa <= 0) return;
    const Uint8 src[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) p[k] = Uint8((src[k] * a + p[k] * da * (1 - a)) / oa);
    p[3] = Uint8(oa * 255 + 0.5f);
}

// The comma-separated numbers after "prefix:" in a shape ("wheel:5"); empty for another shape.
std::vector<float> shapeNumbers(const std::string& shape, const std::string& prefix) {
    std::vector<float> numbers;
    if (shape.rfind(prefix + ":", 0) != 0) return numbers;
    for (const std::string& part : manifest::split(shape.substr(prefix.size() + 1), ','))
        numbers.push_back(std::strtof(part.c_str(), nullptr));
    return numbers;
}

// Text centred at (cx, cy) in pixels, shrunk until it fits maxWidth.
void drawText(SDL_Surface* s, const std::string& text, float cx, float cy, float maxWidth, int size,
              SDL_Color ink, TTF_Font* (*fontFor)(int)) {
    SDL_Surface* t = nullptr;
    for (; size >= 6; size -= 2) {
        TTF_Font* font = fontFor(size);
        if (!font) return;
        t = TTF_RenderUTF8_Blended(font, text.c_str(), ink);
        if (!t || t->w <= maxWidth) break;
        SDL_FreeSurface(t);
        t = nullptr;
    }
    if (!t) return;
    SDL_Rect at{int(cx - t->w / 2.0f), int(cy - t->h / 2.0f), t->w, t->h};
    SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(t, nullptr, s, &at);
    SDL_FreeSurface(t);
}

// A wheel of equal segments, values from the caption: segment top at 12 o'clock, then the
// following segments clockwise; alternate segments a lighter shade (or the given colour),
// each value printed in an ink that stands out from its segment.
void drawWheel(SDL_Surface* s, const Row& row, const std::vector<float>& shape, TTF_Font* (*fontFor)(int)) {
    const std::vector<std::string> values = manifest::split(row.caption, ',');
    const int count = int(values.size());
    if (count == 0) return;
    const int top = int(shape[0]);
    const float cx = s->w / 2.0f, cy = s->h / 2.0f, radius = std::min(s->w, s->h) / 2.0f - 1;
    const float pi = 3.14159265f, step = 2 * pi / count;
    const SDL_Color light =
        shape.size() == 4
            ? SDL_Color{Uint8(shape[1]), Uint8(shape[2]), Uint8(shape[3]), 255}
            : SDL_Color{Uint8(std::min(255, row.colour.r + 70)), Uint8(std::min(255, row.colour.g + 70)),
                        Uint8(std::min(255, row.colour.b + 70)), 255};
    auto ink = [](SDL_Color c) {
        return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 100 ? SDL_Color{20, 20, 20, 255}
                                                                : SDL_Color{255, 255, 255, 255};
    };
    const SDL_Color rim{40, 30, 20, 255};
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy, d = std::hypot(dx, dy);
            if (d > radius + 0.5f) continue;
            // Clockwise angle from 12 o'clock; segment top spans [-step/2, step/2).
            float angle = std::atan2(dx, -dy) + step / 2;
            if (angle < 0) angle += 2 * pi;
            const int offset = int(angle / step) % count;
            const float edge = std::fabs(std::remainder(angle, step));
            const bool line = edge * d < 1.0f || d > radius - 2;
            putPixel(s, x, y, line ? rim : (offset % 2 ? light : row.colour), std::clamp(radius + 0.5f - d, 0.0f, 1.0f));
        }
    const int size = std::max(6, int(radius / 5));
    for (int offset = 0; offset < count; ++offset) {
        const float angle = offset * step;
        const float r = radius * 0.72f;
        drawText(s, values[(top + offset) % count], cx + r * std::sin(angle), cy - r * std::cos(angle),
                        radius * step * 0.7f, size, ink(offset % 2 ? light : row.colour), fontFor);
    }
}

// Strokes of the first number's width between the point pairs that follow (design units
// from the top left), with round ends.
void drawStrokes(SDL_Surface* s, const std::vector<float>& shape, float scale, SDL_Color ink) {
    const float half = shape[0] * scale / 2;
    for (size_t i = 1; i + 3 < shape.size(); i += 4) {
        const float ax = shape[i] * scale, ay = shape[i + 1] * scale;
        const float bx = shape[i + 2] * scale, by = shape[i + 3] * scale;
        const float dx = bx - ax, dy = by - ay, length2 = std::max(dx * dx + dy * dy, 1e-6f);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const float px = x + 0.5f - ax, py = y + 0.5f - ay;
                const float t = std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f);
                const float d = std::hypot(px - t * dx, py - t * dy);
                putPixel(s, x, y, ink, std::clamp(half + 0.5f - d, 0.0f, 1.0f));
            }
    }
}

// A downward triangle whose tip is at (x, y) pixels.
void drawPointer(SDL_Surface* s, float x, float y, float size) {
    const SDL_Color red{220, 30, 30, 255};
    for (int py = int(y - size); py <= int(y); ++py)
        for (int px = int(x - size); px <= int(x + size); ++px) {
            const float half = (y - py) / 2;
            if (std::fabs(px + 0.5f - x) <= half) putPixel(s, px, py, red, 1);
        }
}

// Shape "arrow:L": an upward arrow, its tip the top edge's middle (the tutorial arrows),
// drawn over the top L design units and see-through below ("arrow" alone: the whole
// height): a head of the full width over the upper share, a stem below it. Shape
// "downtriangle": a head alone pointing down, filling the picture (the tap arrow). Edges
// smoothed by 4 x 4 samples a pixel, rimmed in a darker shade.
constexpr float kArrowHeadShare = 0.55f;
constexpr float kArrowStemShare = 0.4f;  // of the width
struct ArrowShape {
    float width, length;  // pixels, from the tip
    float headShare;      // of the length
    bool down;
    bool inside(float x, float y) const {
        if (down) y = length - y;
        const float headBottom = length * headShare;
        if (y <= headBottom) return std::fabs(x - width / 2) <= (width / 2) * (y / headBottom);
        return std::fabs(x - width / 2) <= width * kArrowStemShare / 2 && y <= length;
    }
};
void drawArrow(SDL_Surface* s, SDL_Color fill, float rim, const ArrowShape& arrow) {
    const SDL_Color edge{Uint8(fill.r * 0.55f), Uint8(fill.g * 0.55f), Uint8(fill.b * 0.55f), fill.a};
    constexpr int kSamples = 4;
    for (int py = 0; py < s->h; ++py)
        for (int px = 0; px < s->w; ++px) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    inside += arrow.inside(px + (sx + 0.5f) / kSamples, py + (sy + 0.5f) / kSamples);
            if (!inside) continue;
            // Rim: a point of the pixel lies outside the arrow shrunk by the rim's width.
            const float cx = px + 0.5f, cy = py + 0.5f;
            const bool core = arrow.inside(cx - rim, cy) && arrow.inside(cx + rim, cy) &&
                              arrow.inside(cx, cy - rim) && arrow.inside(cx, cy + rim);
            putPixel(s, px, py, core ? fill : edge, float(inside) / (kSamples * kSamples));
        }
}

// Signed distance outside a rounded rectangle (negative inside).
float roundedDistance(float x, float y, float w, float h, float r) {
    const float qx = std::fabs(x - w / 2) - (w / 2 - r);
    const float qy = std::fabs(y - h / 2) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A filled cell of w x h design units centred at (x, y) design units, y up from the bottom.
void drawCell(SDL_Surface* s, float scale, float pictureHeight, float x, float y, float w, float h,
              SDL_Color fill, const std::string& label, TTF_Font* (*fontFor)(int)) {
    const float inset = 1.5f * scale;
    SDL_Rect r{int((x - w / 2) * scale + inset), int((pictureHeight - y - h / 2) * scale + inset),
               int(w * scale - 2 * inset), int(h * scale - 2 * inset)};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
    drawText(s, label, x * scale, (pictureHeight - y) * scale, w * scale - 2 * inset, int(12 * scale),
             SDL_Color{255, 255, 255, 255}, fontFor);
}

// The roulette table under the bet board's invisible areas: the number grid (row A lowest,
// odd numbers red), the column areas below it, the row areas at its right end and the two
// colours at the bottom edge, where the board places its areas (cells of 40 x 36, columns
// 40 x 40).
void drawBetTable(SDL_Surface* s, const Row& row, float scale, TTF_Font* (*fontFor)(int)) {
    const float tw = row.width, th = row.height, w = 40, h = 36, columnHeight = 40;
    const float rowA = th - 38 - 2 * h;
    const SDL_Color red{192, 40, 40, 255}, black{30, 30, 30, 255}, green{20, 90, 40, 255};
    const char* columns[] = {"I", "II", "III", "IV", "V", "VI"};
    const char* rows[] = {"A", "B", "C"};
    for (int c = 0; c < 6; ++c) {
        for (int r = 0; r < 3; ++r) {
            const int n = 3 * c + r + 1;
            drawCell(s, scale, th, 20 + c * w, rowA + r * h, w, h, n % 2 ? red : black, std::to_string(n), fontFor);
        }
        drawCell(s, scale, th, 20 + c * w, 72, w, columnHeight, green, columns[c], fontFor);
    }
    for (int r = 0; r < 3; ++r) drawCell(s, scale, th, tw - 20, rowA + r * h, w, h, green, rows[r], fontFor);
    drawCell(s, scale, th, tw / 2 - h / 2 - 2, 20, h, w, red, "RED", fontFor);
    drawCell(s, scale, th, tw / 2 + h / 2 + 2, 20, h, w, black, "BLACK", fontFor);
}

SDL_Surface* drawPicture(const Row& row, float scale, TTF_Font* (*fontFor)(int));

// A caption's text; "\n" in the manifest (a backslash and an n) breaks it into centred lines.
SDL_Surface* renderCaption(TTF_Font* font, const std::string& caption, SDL_Color ink) {
    std::string text = caption;
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    if (text == caption) return TTF_RenderUTF8_Blended(font, text.c_str(), ink);
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ink, 0);
}

// Shape "within:X,Y,W,H": the plain picture of W x H design units drawn at X, Y from the
// top left, the rest see-through (a button whose mark sits inside the corner it is set on).
SDL_Surface* drawWithin(const Row& row, const std::vector<float>& part, float scale,
                        TTF_Font* (*fontFor)(int)) {
    Row inner = row;
    inner.width = part[2];
    inner.height = part[3];
    inner.shape = "rounded";
    SDL_Surface* drawn = drawPicture(inner, scale, fontFor);
    const int w = std::max(1, int(std::lround(row.width * scale)));
    const int h = std::max(1, int(std::lround(row.height * scale)));
    SDL_Surface* s = drawn ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    if (s) {
        SDL_FillRect(s, nullptr, 0);
        SDL_Rect at{int(std::lround(part[0] * scale)), int(std::lround(part[1] * scale)), drawn->w, drawn->h};
        SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(drawn, nullptr, s, &at);
    }
    SDL_FreeSurface(drawn);
    return s;
}

SDL_Surface* drawPicture(const Row& row, float scale, TTF_Font* (*fontFor)(int)) {
    if (const std::vector<float> part = shapeNumbers(row.shape, "within"); part.size() == 4)
        return drawWithin(row, part, scale, fontFor);
    const int w = std::max(1, int(std::lround(row.width * scale)));
    const int h = std::max(1, int(std::lround(row.height * scale)));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    if (row.shape == "dot") {  // round, or oval in a picture that is not square
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float d = std::hypot((x + 0.5f - w / 2.0f) / (w / 2.0f),
                                           (y + 0.5f - h / 2.0f) / (h / 2.0f));
                putPixel(s, x, y, row.colour, std::clamp(1.0f - d, 0.0f, 1.0f) * 1.5f);
            }
        return s;
    }
    if (const std::vector<float> lines = shapeNumbers(row.shape, "lines"); lines.size() >= 5) {
        drawStrokes(s, lines, scale, row.colour);
        return s;
    }
    if (const std::vector<float> top = shapeNumbers(row.shape, "wheel"); !top.empty()) {
        drawWheel(s, row, top, fontFor);
        return s;
    }
    if (row.shape == "arrow" || row.shape.rfind("arrow:", 0) == 0 || row.shape == "downtriangle") {
        const std::vector<float> length = shapeNumbers(row.shape, "arrow");
        const bool down = row.shape == "downtriangle";
        const ArrowShape arrow{float(w), length.empty() ? float(h) : std::min(float(h), length[0] * scale),
                               down ? 1.0f : kArrowHeadShare, down};
        drawArrow(s, row.colour, std::max(1.0f, 1.5f * scale), arrow);
        return s;
    }
    const float radius = std::min({8.0f * scale, w / 4.0f, h / 4.0f});
    const float border = std::max(1.0f, 1.5f * scale);
    const SDL_Color edge{Uint8(row.colour.r * 0.55f), Uint8(row.colour.g * 0.55f), Uint8(row.colour.b * 0.55f),
                         row.colour.a};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = roundedDistance(x + 0.5f, y + 0.5f, float(w), float(h), radius);
            const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (inside <= 0) continue;
            const float ring = std::clamp(d + border + 0.5f, 0.0f, 1.0f);
            putPixel(s, x, y, ring > 0.5f ? edge : row.colour, inside);
        }
    if (row.shape == "bettable") drawBetTable(s, row, scale, fontFor);
    if (!row.caption.empty()) {
        const float luminance = 0.299f * row.colour.r + 0.587f * row.colour.g + 0.114f * row.colour.b;
        const SDL_Color ink = luminance > 140 ? SDL_Color{20, 20, 20, 255} : SDL_Color{255, 255, 255, 255};
        const bool top = row.shape == "topcaption";
        const int band = top ? int(h * kTopCaptionBand) : h;  // the caption's height at most
        int size = std::max(6, std::min(int(14 * scale), int(band * 0.6f)));
        SDL_Surface* text = nullptr;
        for (; size >= 6; size -= 2) {
            TTF_Font* font = fontFor(size);
            if (!font) break;
            text = renderCaption(font, row.caption, ink);
            if (!text || (text->w <= w - 2 * border - 2 && text->h <= band)) break;
            SDL_FreeSurface(text);
            text = nullptr;
        }
        if (text) {
            const int y = top ? int(border) : (h - text->h) / 2;
            SDL_Rect at{(w - text->w) / 2, y, text->w, text->h};
            SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(text, nullptr, s, &at);
            SDL_FreeSurface(text);
        }
    }
    if (const std::vector<float> tip = shapeNumbers(row.shape, "pointer"); tip.size() == 2)
        drawPointer(s, tip[0] * scale, tip[1] * scale, 14 * scale);
    if (const std::vector<float> window = shapeNumbers(row.shape, "window"); window.size() == 4) {
        const SDL_Rect hole{int(std::lround(window[0] * scale)), int(std::lround(window[1] * scale)),
                            int(std::lround(window[2] * scale)), int(std::lround(window[3] * scale))};
        SDL_FillRect(s, &hole, 0);
    }
    return s;
}

std::string fontPath;
std::map<int, TTF_Font*> fonts;  // by point size, closed at exit
TTF_Font* fontOfSize(int size) {
    auto it = fonts.find(size);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath.c_str(), size);
    fonts[size] = f;
    return f;
}

bool savePng(SDL_Surface* s, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    if (IMG_SavePNG(s, path.string().c_str()) != 0) {
        std::fprintf(stderr, "imagegen: cannot write %s: %s\n", path.string().c_str(), IMG_GetError());
        return false;
    }
    return true;
}

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

struct Placed {
    std::string name;
    SDL_Rect rect;  // pixels in the sheet
};

// The PNG of a sheet: the texture a row names, else "<sheet>.png".
std::string sheetTexture(const std::string& sheet, const std::vector<const Row*>& rows) {
    for (const Row* r : rows)
        if (!r->texture.empty()) return r->texture;
    return sheet + ".png";
}

bool writeSheet(const std::string& sheet, const std::vector<const Row*>& rows, const Resolution& res,
                const std::filesystem::path& root) {
    std::vector<SDL_Surface*> pictures;
    for (const Row* r : rows) pictures.push_back(drawPicture(*r, res.scale, fontOfSize));
    // Shelf packing in manifest order.
    std::vector<Placed> placed;
    int x = kSheetPadding, y = kSheetPadding, shelf = 0, width = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        SDL_Surface* p = pictures[i];
        if (!p) return false;
        if (x + p->w + kSheetPadding > kSheetMaxWidth && x > kSheetPadding) {
            x = kSheetPadding;
            y += shelf + kSheetPadding;
            shelf = 0;
        }
        placed.push_back({rows[i]->name, {x, y, p->w, p->h}});
        x += p->w + kSheetPadding;
        shelf = std::max(shelf, p->h);
        width = std::max(width, x);
    }
    const int height = y + shelf + kSheetPadding;
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(atlas, nullptr, 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
        SDL_SetSurfaceBlendMode(pictures[i], SDL_BLENDMODE_NONE);
        SDL_Rect at = placed[i].rect;
        SDL_BlitSurface(pictures[i], nullptr, atlas, &at);
        SDL_FreeSurface(pictures[i]);
    }
    const std::filesystem::path dir = root / res.directory;
    const std::string texture = sheetTexture(sheet, rows);
    const bool ok = savePng(atlas, dir / texture);
    SDL_FreeSurface(atlas);
    std::ofstream plist(dir / (sheet + ".plist"));
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
          << "  <key>texture</key><string>" << xmlEscape(texture) << "</string>\n"
          << "  <key>frames</key>\n  <dict>\n";
    for (const Placed& p : placed) {
        plist << "    <key>" << xmlEscape(p.name) << "</key>\n    <dict>"
              << "<key>x</key><integer>" << p.rect.x << "</integer>"
              << "<key>y</key><integer>" << p.rect.y << "</integer>"
              << "<key>w</key><integer>" << p.rect.w << "</integer>"
              << "<key>h</key><integer>" << p.rect.h << "</integer>"
              << "<key>rotated</key><false/>"
              << "<key>sourceWidth</key><integer>" << p.rect.w << "</integer>"
              << "<key>sourceHeight</key><integer>" << p.rect.h << "</integer></dict>\n";
    }
    plist << "  </dict>\n</dict>\n</plist>\n";
    return ok && bool(plist);
}

// Every file written has a name of its own: loose images, sheet textures and plists, and
// every frame within its sheet.
bool uniqueOutputs(const std::vector<Row>& rows, const std::map<std::string, std::vector<const Row*>>& sheets) {
    std::map<std::string, std::string> outputs;  // file name -> what writes it
    bool ok = true;
    auto claim = [&](const std::string& file, const std::string& by) {
        auto [it, added] = outputs.emplace(file, by);
        if (!added) {
            std::fprintf(stderr, "imagegen: %s is written by both %s and %s\n", file.c_str(), it->second.c_str(),
                         by.c_str());
            ok = false;
        }
    };
    for (const Row& r : rows)
        if (r.sheet.empty()) claim(r.name, "line " + std::to_string(r.line));
    for (const auto& [sheet, members] : sheets) {
        claim(sheet + ".plist", "sheet " + sheet);
        claim(sheetTexture(sheet, members), "sheet " + sheet);
        std::map<std::string, int> frames;
        for (const Row* r : members)
            if (!frames.emplace(r->name, r->line).second) {
                std::fprintf(stderr, "imagegen: frame %s twice in sheet %s (lines %d and %d)\n", r->name.c_str(),
                             sheet.c_str(), frames[r->name], r->line);
                ok = false;
            }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s MANIFEST FONT OUTPUT_ROOT\n", argv[0]);
        return 2;
    }
    std::vector<Row> rows;
    if (!readManifest(argv[1], rows)) return 1;
    std::map<std::string, std::vector<const Row*>> sheets;
    for (const Row& r : rows)
        if (!r.sheet.empty()) sheets[r.sheet].push_back(&r);
    if (!uniqueOutputs(rows, sheets)) return 1;
    fontPath = argv[2];
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "imagegen: SDL or SDL_ttf failed to start\n");
        return 1;
    }
    const std::filesystem::path root = argv[3];
    bool ok = true;
    for (const Row& r : rows) {
        if (!r.sheet.empty()) continue;
        for (const Resolution& res : kResolutions) {
            SDL_Surface* s = drawPicture(r, res.scale, fontOfSize);
            ok = s && savePng(s, root / res.directory / r.name) && ok;
            if (s) SDL_FreeSurface(s);
        }
    }
    for (const auto& [sheet, members] : sheets)
        for (const Resolution& res : kResolutions) ok = writeSheet(sheet, members, res, root) && ok;
    for (auto& [size, font] : fonts)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
