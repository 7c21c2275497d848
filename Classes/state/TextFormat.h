// printf-style formatting of texts that come from data files, made safe: the format's
// conversions are parsed and checked against the kinds of the given arguments (integer,
// floating, text), and each conversion is rendered on its own. A format that does not fit
// its arguments (wrong kind, too few or too many, an unknown conversion) is returned as it
// is and logged; nothing is ever read from an argument that is not there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TextFormat {
public:
    // One argument: an integer of 32 or 64 bits, a floating value or a text.
    class Arg {
    public:
        enum class Kind { Integer, Floating, Text };

        Arg(int v) : kind_(Kind::Integer), integer_(v), bits_(32) {}
        Arg(long v) : kind_(Kind::Integer), integer_(v), bits_(64) {}
        Arg(long long v) : kind_(Kind::Integer), integer_(v), bits_(64) {}
        Arg(unsigned int v) : kind_(Kind::Integer), integer_(v), bits_(32) {}
        Arg(unsigned long v) : kind_(Kind::Integer), integer_(int64_t(v)), bits_(64) {}
        Arg(unsigned long long v) : kind_(Kind::Integer), integer_(int64_t(v)), bits_(64) {}
        Arg(double v) : kind_(Kind::Floating), floating_(v) {}
        Arg(const char* v) : kind_(Kind::Text), text_(v ? v : ""), isNull_(v == nullptr) {}
        Arg(std::string v) : kind_(Kind::Text), text_(std::move(v)) {}
        Arg(bool) = delete;  // a flag is no number to show

        Kind kind() const { return kind_; }
        int64_t integer() const { return integer_; }
        int bits() const { return bits_; }
        double floating() const { return floating_; }
        const std::string& text() const { return text_; }
        bool isNull() const { return isNull_; }

    private:
        Kind kind_;
        int64_t integer_ = 0;  // integer value (unsigned 64-bit values keep their bits)
        int bits_ = 0;         // width of the integer argument, 32 or 64
        double floating_ = 0;  // floating value
        std::string text_;     // text value
        bool isNull_ = false;  // a null C string was passed
    };

    // The formatted text, or the format itself when it does not fit the arguments.
    static std::string format(const std::string& format, const std::vector<Arg>& args);
    // True when the format's conversions fit the arguments; the result goes to out.
    static bool tryFormat(const std::string& format, const std::vector<Arg>& args,
                          std::string& out);
};
