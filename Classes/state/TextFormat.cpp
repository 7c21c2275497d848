/*
 * Walks a format once, copying plain text and rendering each conversion through snprintf with a
 * specification rebuilt from checked pieces. parseConversion splits a conversion, expectationOf
 * names the argument kind it needs, and tryFormat takes the arguments in order. Length letters are
 * not passed on: integers are narrowed here and printed as long long, floating values as double.
 * tryFormat stops at the first mismatch and may leave a partial result in out, which format
 * discards in favour of the format itself.
 */
#include "state/TextFormat.h"

#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace {

// Widths and precisions longer than this many digits are refused (no absurd paddings).
constexpr size_t kMaxDigits = 4;

// What a conversion expects.
enum class Expect { Integer, Unsigned, Floating, Text, Char };

// One conversion in parts: "%-5.2f" gives flags "-", width "5", precision "2" and type 'f'.
struct Conversion {
    std::string flags;  // printf flags "-+ #0"
    bool widthStar = false;
    std::string width;  // digits
    bool hasPrecision = false;
    bool precisionStar = false;
    std::string precision;  // digits
    std::string length;     // hh h l ll z j t L
    char type = 0;          // conversion letter
};

// Parses the conversion that starts after '%' at pos; false when it is not one we render.
bool parseConversion(const std::string& f, size_t& pos, Conversion& c) {
    while (pos < f.size() && std::strchr("-+ #0", f[pos])) c.flags += f[pos++];
    if (pos < f.size() && f[pos] == '*') {
        c.widthStar = true;
        ++pos;
    } else {
        while (pos < f.size() && f[pos] >= '0' && f[pos] <= '9') c.width += f[pos++];
    }
    if (pos < f.size() && f[pos] == '.') {
        c.hasPrecision = true;
        ++pos;
        if (pos < f.size() && f[pos] == '*') {
            c.precisionStar = true;
            ++pos;
        } else {
            while (pos < f.size() && f[pos] >= '0' && f[pos] <= '9') c.precision += f[pos++];
        }
    }
    // Two-letter lengths come first: were "h" tried before "hh", "%hhd" would leave its second 'h'
    // to be taken as the conversion letter.
    static const char* const kLengths[] = {"hh", "ll", "h", "l", "z", "j", "t", "L"};
    for (const char* len : kLengths) {
        if (f.compare(pos, std::strlen(len), len) == 0) {
            c.length = len;
            pos += std::strlen(len);
            break;
        }
    }
    // The format ended inside a conversion, as in "50%" or "%5".
    if (pos >= f.size()) return false;
    c.type = f[pos++];
    return c.width.size() <= kMaxDigits && c.precision.size() <= kMaxDigits;
}

// Sets e to the kind the letter needs and tells whether the length suits it: "%Lf" passes, "%Ld"
// and "%ls" do not.
bool expectationOf(const Conversion& c, Expect& e) {
    const std::string& len = c.length;
    switch (c.type) {
        case 'd':
        case 'i':
            e = Expect::Integer;
            return len != "L";
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            e = Expect::Unsigned;
            return len != "L";
        case 'c':
            e = Expect::Char;
            return len.empty();
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            e = Expect::Floating;
            return len.empty() || len == "l" || len == "L";
        case 's':
            e = Expect::Text;
            return len.empty();
        default:
            return false;  // %n, %p and unknown letters are refused
    }
}

// An integer argument narrowed the way the conversion's length asks.
long long signedValue(const TextFormat::Arg& a, const std::string& len) {
    int64_t v = a.integer();
    if (len == "hh") return static_cast<signed char>(v);
    if (len == "h") return static_cast<short>(v);
    return v;
}

unsigned long long unsignedValue(const TextFormat::Arg& a, const std::string& len) {
    uint64_t v = static_cast<uint64_t>(a.integer());
    if (len == "hh") return static_cast<unsigned char>(v);
    if (len == "h") return static_cast<unsigned short>(v);
    // A negative int was sign-extended when stored in 64 bits; cutting it back makes -1 under "%x"
    // print ffffffff instead of sixteen f's.
    if (a.bits() == 32) return static_cast<uint32_t>(v);
    return v;
}

// T must be the type that spec's conversion reads, since snprintf cannot check it. The first call
// only measures; the buffer has one byte more for the closing zero, which is not appended to out.
template <typename T>
bool render(const std::string& spec, T value, std::string& out) {
    int n = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (n < 0) return false;
    std::string buffer(size_t(n) + 1, '\0');
    std::snprintf(buffer.data(), buffer.size(), spec.c_str(), value);
    out.append(buffer.data(), size_t(n));
    return true;
}

}  // namespace

bool TextFormat::tryFormat(const std::string& f, const std::vector<Arg>& args, std::string& out) {
    out.clear();
    size_t next = 0;  // index of the next unused argument
    auto takeInt = [&](int64_t& value) {
        if (next >= args.size() || args[next].kind() != Arg::Kind::Integer) return false;
        value = args[next++].integer();
        return true;
    };
    size_t pos = 0;
    while (pos < f.size()) {
        char ch = f[pos++];
        if (ch != '%') {
            out += ch;
            continue;
        }
        // Only a directly doubled percent sign is literal; "%5%" goes on to the parser and is
        // refused as an unknown letter.
        if (pos < f.size() && f[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        Conversion c;
        Expect expect;
        if (!parseConversion(f, pos, c) || !expectationOf(c, expect)) return false;
        int64_t star = 0;
        // Stars take their integers before the value itself: "%*.*f" with 8, 2 and 3.14159 becomes
        // "%8.2f" and gives 3.14 after four spaces.
        if (c.widthStar) {
            if (!takeInt(star)) return false;
            if (star < 0) c.flags += '-';  // a negative width pads on the right
            c.width = std::to_string(star < 0 ? -star : star);
        }
        if (c.precisionStar) {
            if (!takeInt(star)) return false;
            c.hasPrecision = star >= 0;  // a negative precision counts as none
            c.precision = std::to_string(star);
        }
        // Star values become known only here, so the digit limit is applied again: a width of
        // 10000 is refused.
        if (c.width.size() > kMaxDigits || c.precision.size() > kMaxDigits) return false;
        if (next >= args.size()) return false;
        const Arg& a = args[next++];
        std::string spec = "%" + c.flags + c.width;
        // A bare "." is kept without digits, which printf reads as precision 0.
        if (c.hasPrecision) spec += "." + c.precision;
        bool ok = false;
        switch (expect) {
            case Expect::Integer:
                ok = a.kind() == Arg::Kind::Integer &&
                     render(spec + "ll" + c.type, signedValue(a, c.length), out);
                break;
            case Expect::Unsigned:
                ok = a.kind() == Arg::Kind::Integer &&
                     render(spec + "ll" + c.type, unsignedValue(a, c.length), out);
                break;
            case Expect::Char:
                ok = a.kind() == Arg::Kind::Integer &&
                     render(spec + "c", static_cast<int>(static_cast<unsigned char>(a.integer())),
                            out);
                break;
            case Expect::Floating:
                ok = a.kind() == Arg::Kind::Floating && render(spec + c.type, a.floating(), out);
                break;
            case Expect::Text:
                // A null C string fails the whole format instead of showing as empty text.
                ok = a.kind() == Arg::Kind::Text && !a.isNull() &&
                     render(spec + "s", a.text().c_str(), out);
                break;
        }
        if (!ok) return false;
    }
    // Arguments left over are a mismatch too, so a text without conversions fits only an empty
    // list.
    return next == args.size();
}

std::string TextFormat::format(const std::string& f, const std::vector<Arg>& args) {
    std::string out;
    if (tryFormat(f, args, out)) return out;
    engine::log("text format does not fit its %zu arguments: \"%s\"", args.size(), f.c_str());
    return f;
}
