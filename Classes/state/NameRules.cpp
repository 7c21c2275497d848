#include "state/NameRules.h"

#include <algorithm>
#include <string>

namespace NameRules {
namespace {

struct Range {
    char32_t first, last;
};

// Invisible format characters: soft hyphen, Arabic and Syriac marks, zero-width spaces and
// joiners, direction marks, embeddings, overrides and isolates, invisible operators, the
// byte-order mark, interlinear annotation, and the tags.
constexpr Range kFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// Combining marks, which draw on the character before them: the diacritical blocks, the
// Cyrillic ones, the ideographic tone marks, the kana voicing marks and the variation
// selectors.
constexpr Range kCombiningMarks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x20D0, 0x20FF}, {0x302A, 0x302F}, {0x3099, 0x309A}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};

template <size_t N>
bool inRanges(const Range (&ranges)[N], char32_t c) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool isBlankCodePoint(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// The code point of the UTF-8 sequence at text[i] (i moves past it); false for bytes that
// are not valid UTF-8 (overlong forms and surrogates included).
bool nextCodePoint(std::string_view text, size_t& i, char32_t& out) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    struct Form {
        unsigned char mask, lead;  // the lead byte's marker bits
        int extra;                 // continuation bytes
        char32_t min;              // smallest code point of this length
    };
    static constexpr Form kForms[] = {
        {0x80, 0x00, 0, 0}, {0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
    const unsigned char lead = byte(i);
    const Form* form = nullptr;
    for (const Form& f : kForms)
        if ((lead & f.mask) == f.lead) {
            form = &f;
            break;
        }
    if (!form || i + size_t(form->extra) >= text.size()) return false;
    out = lead & static_cast<unsigned char>(~form->mask & 0xFF);
    for (int k = 1; k <= form->extra; ++k) {
        if ((byte(i + size_t(k)) & 0xC0) != 0x80) return false;
        out = (out << 6) | (byte(i + size_t(k)) & 0x3F);
    }
    i += size_t(form->extra) + 1;
    return out >= form->min && out <= 0x10FFFF && (out < 0xD800 || out > 0xDFFF);
}

}  // namespace

bool isBlank(std::string_view character) {
    size_t i = 0;
    char32_t c = 0;
    return !character.empty() && nextCodePoint(character, i, c) && i == character.size() &&
           isBlankCodePoint(c);
}

Problem check(std::string_view name) {
    std::u32string characters;
    for (size_t i = 0; i < name.size();) {
        char32_t c = 0;
        if (!nextCodePoint(name, i, c)) return Problem::Forbidden;
        characters.push_back(c);
    }
    if (characters.size() > size_t(kMaxCharacters)) return Problem::TooLong;
    if (std::all_of(characters.begin(), characters.end(), isBlankCodePoint)) return Problem::Empty;
    bool letterBefore = false;  // a mark needs a letter (or another mark on one) before it
    for (const char32_t c : characters) {
        if (c < 0x80 && kForbiddenCharacters.find(char(c)) != std::string_view::npos)
            return Problem::Forbidden;
        if (isControl(c) || inRanges(kFormatCharacters, c)) return Problem::Forbidden;
        if (inRanges(kCombiningMarks, c)) {
            if (!letterBefore) return Problem::Forbidden;
        } else {
            letterBefore = !isBlankCodePoint(c);
        }
    }
    return Problem::None;
}

}  // namespace NameRules
