// Blend functions of drawn nodes: a source and a destination factor applied to colour and
// alpha alike (result = src * srcFactor + dst * dstFactor). The renderer maps the common
// pairs to SDL's built-in modes and composes a custom mode (or blends on the CPU) otherwise.
#pragma once

namespace engine {

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha,
                         SrcColor, OneMinusSrcColor, DstColor, OneMinusDstColor };

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;          // factor of the drawn pixel
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;  // factor of the pixel already there

    constexpr bool operator==(const BlendFunc&) const = default;

    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // normal drawing
    static const BlendFunc ADDITIVE;                 // glows and sparks
    // Eraser: destination scaled by one minus the source alpha (with an alpha-only colour
    // mask only the destination alpha changes).
    static const BlendFunc ERASE;
    static const BlendFunc DISABLE;                  // copy the source as it is
};

inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SrcAlpha,
                                                              BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SrcAlpha, BlendFactor::One};
inline constexpr BlendFunc BlendFunc::ERASE{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFactor::One, BlendFactor::Zero};

}  // namespace engine
