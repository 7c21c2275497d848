/*
 * Parses the text of a test script into a list of ScriptCommand. parseScript reads it line by
 * line, Line removes the comment and splits the words, and parseLine fills one command. parseLine
 * reports through its return value: empty for success, "?" for an unknown verb, and otherwise the
 * usage to show. A bad line does not stop the parse, so one pass gathers the errors of the whole
 * script, while the commands list keeps the lines that did fit.
 */
#include "host/common/ScriptCommand.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "host/common/ScriptState.h"

namespace host {
namespace {

constexpr float kMaxWaitSeconds = 3600;  // one script line may not wait longer

using Kind = ScriptCommand::Kind;

// The carriage return is in the set so that scripts with Windows line ends parse the same. Text of
// nothing but blanks gives an empty string.
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool parseNumber(const std::string& word, float& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    // The whole word must be consumed, so "12px" fails with end at the p. Infinity and NaN, which
    // strtof accepts, are refused too. out is written even on failure.
    return end && *end == '\0' && std::isfinite(out);
}

// Refuses separators and a leading dot, so "a/b.png" and "../a.png" do not pass. The ending is
// compared exactly, so "a.PNG" does not either.
bool isPlainShotName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name[0] != '.' && name.size() > 4 &&
           name.compare(name.size() - 4, 4, ".png") == 0;
}

// One line split into words, with the text after the first n words kept as written.
struct Line {
    std::string text;                // comment removed, trimmed
    std::vector<std::string> words;  // the verb first

    explicit Line(const std::string& raw) {
        // The first '#' cuts the line wherever it stands, even inside a value, so no argument can
        // contain one.
        text = raw.substr(0, raw.find('#'));
        text = trim(text);
        std::istringstream in(text);
        for (std::string w; in >> w;) words.push_back(w);
    }
    // The text after the first n words, trimmed; empty when there is none.
    std::string restAfter(size_t n) const {
        // Steps over n words in the text itself instead of joining words, which keeps inner
        // spacing: for "type a  b", restAfter(1) gives "a  b" with both spaces.
        size_t at = 0;
        for (size_t k = 0; k < n; ++k) {
            at = text.find_first_not_of(" \t", at);
            at = at == std::string::npos ? at : text.find_first_of(" \t", at);
            if (at == std::string::npos) return {};
        }
        return trim(text.substr(at));
    }
};

// Fills c from one line; the usage of the command when the line does not fit it.
std::string parseLine(const Line& l, ScriptCommand& c) {
    // Needs at least one word; parseScript skips blank lines first. c may be partly filled when a
    // usage is returned, and the caller then discards it.
    const std::string& verb = l.words[0];
    const std::vector<std::string> rest(l.words.begin() + 1, l.words.end());
    auto numbers = [&](size_t count) {
        // An exact count is required, so surplus words are an error and not ignored.
        if (rest.size() != count) return false;
        for (size_t k = 0; k < count; ++k)
            if (!parseNumber(rest[k], c.args[k])) return false;
        return true;
    };
    auto intAt = [&](size_t k, int& out) {
        // The bounds test comes first, so a missing word fails like a malformed one.
        return k < rest.size() && ScriptState::parseInt(rest[k], out);
    };
    auto seconds = [](float s) { return s >= 0 && s <= kMaxWaitSeconds; };

    if (verb == "wait") {
        c.kind = Kind::Wait;
        // numbers has to run first, because it fills the argument that seconds checks. The same
        // holds for drag.
        return numbers(1) && seconds(c.args[0]) ? "" : "wait SECONDS";
    }
    if (verb == "tap") {
        c.kind = Kind::Tap;
        return numbers(2) ? "" : "tap X Y";
    }
    if (verb == "drag") {
        c.kind = Kind::Drag;
        return numbers(5) && seconds(c.args[4]) ? "" : "drag X1 Y1 X2 Y2 SECONDS";
    }
    if (verb == "key") {
        c.kind = Kind::Key;
        // A wrong word count leaves the text empty, which then fails the test below. Shot and the
        // node commands work the same way.
        c.text = rest.size() == 1 ? rest[0] : "";
        return c.text == "back" || c.text == "backspace" || c.text == "return"
                   ? ""
                   : "key back|backspace|return";
    }
    if (verb == "type") {
        c.kind = Kind::Type;
        c.text = l.restAfter(1);
        return "";
    }
    if (verb == "shot") {
        c.kind = Kind::Shot;
        c.text = rest.size() == 1 ? rest[0] : "";
        return isPlainShotName(c.text) ? "" : "shot NAME.png (a plain file name)";
    }
    if (verb == "quit") {
        c.kind = Kind::Quit;
        return rest.empty() ? "" : "quit (nothing after it)";
    }
    if (verb == "seed") {
        c.kind = Kind::Seed;
        return rest.size() == 1 && intAt(0, c.number) && c.number >= 0 ? "" : "seed N (N from 0)";
    }
    // The set and expect forms share one grammar, shifted by a word. "set int coins 5" has its
    // subject in the first word after the verb, so at is 1, while "expect-int coins 5" carries it
    // in the verb, so at is 0. In both cases the name is rest[at] and the number is rest[at + 1].
    if (verb == "set" || verb == "expect-state" || verb == "expect-int" || verb == "expect-item" ||
        verb == "expect-key") {
        const bool set = verb == "set";
        const std::string subject =
            set ? (rest.empty() ? "" : rest[0]) : verb.substr(7);  // after "expect-"
        const size_t at = set ? 1 : 0;  // the first word after the subject
        const std::string usage = (set ? "set " : "expect-") + subject;
        if (subject == "key") {
            c.kind = set ? Kind::SetKey : Kind::ExpectKey;
            c.name = at < rest.size() ? rest[at] : "";
            // The count includes the verb, which rest leaves out: 3 words are skipped for "set key
            // NAME" and 2 for "expect-key NAME". The value may have several words, so the test
            // below sets a minimum and not an exact count.
            c.text = l.restAfter(at + 2);
            return rest.size() >= at + 2 ? "" : usage + " NAME VALUE";
        }
        if (subject == "int") {
            c.kind = set ? Kind::SetInt : Kind::ExpectInt;
            c.name = at < rest.size() ? rest[at] : "";
            return rest.size() == at + 2 && intAt(at + 1, c.number) ? "" : usage + " NAME N";
        }
        if (subject == "item") {
            c.kind = set ? Kind::SetItem : Kind::ExpectItem;
            return rest.size() == at + 2 && intAt(at, c.itemNo) && intAt(at + 1, c.number)
                       ? ""
                       : usage + " NO N";
        }
        if (set && subject == "cleared") {
            c.kind = Kind::SetCleared;
            return rest.size() == 2 && intAt(1, c.number) ? "" : "set cleared N";
        }
        // What is left is "set FIELD N" or "expect-state FIELD N". Both have the field in rest[0]
        // and the number in rest[1], so at is not needed.
        c.kind = set ? Kind::SetField : Kind::ExpectState;
        c.name = set ? subject : (rest.empty() ? "" : rest[0]);
        const std::string form = set ? "set" : "expect-state";
        // Tested before the number, so a misspelt field gets the list of valid names and not a
        // complaint about N.
        if (!ScriptState::isField(c.name))
            return form + " " + ScriptState::fieldNames() + " N" +
                   (set ? ", or set int|key|item|cleared" : "");
        return rest.size() == 2 && intAt(1, c.number) ? "" : form + " " + c.name + " N";
    }
    if (verb == "expect-scene" || verb == "expect-node" || verb == "expect-no-node") {
        c.kind = verb == "expect-scene"  ? Kind::ExpectScene
                 : verb == "expect-node" ? Kind::ExpectNode
                                         : Kind::ExpectNoNode;
        c.text = rest.size() == 1 ? rest[0] : "";
        return c.text.empty() ? verb + (c.kind == Kind::ExpectScene ? " CLASSNAME" : " NAME") : "";
    }
    if (verb == "expect-layout") {
        c.kind = Kind::ExpectLayout;
        return rest.empty() ? "" : "expect-layout (nothing after it)";
    }
    if (verb == "expect-text") {
        c.kind = Kind::ExpectText;
        c.text = l.restAfter(1);
        return c.text.empty() ? "expect-text TEXT" : "";
    }
    // parseScript compares with this exact string, so no usage text may be equal to it.
    return "?";  // unknown
}

}  // namespace

// hostUsage appends this to the headless usage. The words are written out by hand, so a command or
// field that changes in the parser has to be changed here as well.
const char* scriptCommandHelp() {
    return "script commands, one a line ('#' starts a comment; coordinates in design units):\n"
           "  wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 SECONDS | key back|backspace|return\n"
           "  type TEXT | shot NAME.png | quit\n"
           "  set money|debt|wings|level|actions|clears|streak N | set int NAME N\n"
           "  set key NAME VALUE (true/false, an integer, else text) | set item NO N\n"
           "  set cleared N (ending N reached) | seed N (every generator of the game)\n"
           "  expect-scene CLASSNAME | expect-state FIELD N | expect-int NAME N\n"
           "  expect-key NAME VALUE | expect-item NO N | expect-text TEXT\n"
           "  expect-node NAME | expect-no-node NAME (a visible node by class, name or picture)\n"
           "  expect-layout: no visible label off the screen, crossed by another label, or\n"
           "    covered by a button or picture drawn above it that is not its plate (also at\n"
           "    every shot; with --strict a report there fails the run)";
}

bool parseScript(const std::string& script, std::vector<ScriptCommand>& commands,
                 std::vector<std::string>& errors) {
    // Results of an earlier parse are dropped, so both lists describe this script alone.
    commands.clear();
    errors.clear();
    std::istringstream in(script);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number in a message is the
        // line's place in the script.
        ++number;
        const Line line(raw);
        if (line.words.empty()) continue;
        // A fresh command for each line keeps values of an earlier line from leaking into the
        // next.
        ScriptCommand c;
        c.line = number;
        const std::string usage = parseLine(line, c);
        if (usage == "?") {
            errors.push_back("line " + std::to_string(number) + ": unknown command '" +
                             line.words[0] + "': " + trim(raw));
        } else if (!usage.empty()) {
            errors.push_back("line " + std::to_string(number) + ": expected '" + usage +
                             "': " + trim(raw));
        } else {
            commands.push_back(c);
        }
    }
    return errors.empty();
}

}  // namespace host
