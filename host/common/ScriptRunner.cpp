#include "host/common/ScriptRunner.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"

using namespace engine;

namespace host {
namespace {

constexpr float kMaxWaitSeconds = 3600;  // one script line may not wait longer
constexpr int kTouchId = 0;

bool parseNumber(const std::string& word, float& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::string demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && out ? out : name;
    std::free(out);
    return result;
}

int framesFor(float seconds) { return std::max(0, int(std::lround(seconds / ScriptRunner::kFrameSeconds))); }

}  // namespace

ScriptRunner::ScriptRunner(std::function<void()> frame, std::function<bool(const std::string&)> shot)
    : frame_(std::move(frame)), shot_(std::move(shot)) {
    typeText_ = [](const std::string& text) {
        EditBox* box = EditBox::getFocused();
        return box && box->insertText(text);
    };
    returnKey_ = [] {
        EditBox* box = EditBox::getFocused();
        if (!box) return false;
        box->finishEditing(true);
        return true;
    };
}

bool ScriptRunner::parse(const std::string& script) {
    commands_.clear();
    errors_.clear();
    std::istringstream in(script);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = raw;  // "#" starts a comment, on any line
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        line = trim(line);
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        std::vector<std::string> rest;
        for (std::string w; words >> w;) rest.push_back(w);
        ScriptCommand c;
        c.line = number;
        auto bad = [&](const std::string& why) {
            errors_.push_back("line " + std::to_string(number) + ": " + why + ": " + trim(raw));
        };
        auto numbers = [&](size_t count) {
            if (rest.size() != count) return false;
            for (size_t k = 0; k < count; ++k)
                if (!parseNumber(rest[k], c.args[k])) return false;
            return true;
        };
        if (verb == "wait") {
            if (!numbers(1) || c.args[0] < 0 || c.args[0] > kMaxWaitSeconds) {
                bad("expected 'wait SECONDS'");
                continue;
            }
            c.kind = ScriptCommand::Kind::Wait;
        } else if (verb == "tap") {
            if (!numbers(2)) {
                bad("expected 'tap X Y'");
                continue;
            }
            c.kind = ScriptCommand::Kind::Tap;
        } else if (verb == "drag") {
            if (!numbers(5) || c.args[4] < 0 || c.args[4] > kMaxWaitSeconds) {
                bad("expected 'drag X1 Y1 X2 Y2 SECONDS'");
                continue;
            }
            c.kind = ScriptCommand::Kind::Drag;
        } else if (verb == "key") {
            if (rest.size() != 1 || (rest[0] != "back" && rest[0] != "return")) {
                bad("expected 'key back' or 'key return'");
                continue;
            }
            c.kind = ScriptCommand::Kind::Key;
            c.text = rest[0];
        } else if (verb == "type") {
            c.kind = ScriptCommand::Kind::Type;
            c.text = line.size() > 4 ? trim(line.substr(4)) : std::string();
        } else if (verb == "shot") {
            const std::string name = rest.size() == 1 ? rest[0] : std::string();
            const bool plain = !name.empty() && name.find('/') == std::string::npos &&
                               name.find('\\') == std::string::npos && name[0] != '.' &&
                               name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
            if (!plain) {
                bad("expected 'shot NAME.png' (a plain file name)");
                continue;
            }
            c.kind = ScriptCommand::Kind::Shot;
            c.text = name;
        } else if (verb == "expect-scene") {
            if (rest.size() != 1) {
                bad("expected 'expect-scene CLASSNAME'");
                continue;
            }
            c.kind = ScriptCommand::Kind::ExpectScene;
            c.text = rest[0];
        } else if (verb == "quit") {
            if (!rest.empty()) {
                bad("'quit' takes nothing");
                continue;
            }
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            bad("unknown command '" + verb + "'");
            continue;
        }
        commands_.push_back(c);
    }
    return errors_.empty();
}

void ScriptRunner::frames(int count) {
    for (int i = 0; i < count && !Director::getInstance()->isEnded(); ++i) frame_();
}

std::vector<std::string> ScriptRunner::sceneClassNames(const Scene* scene) {
    std::vector<std::string> names;
    if (!scene) return names;
    names.push_back(demangle(typeid(*scene).name()));
    const auto& children = scene->getChildren();
    if (!children.empty()) names.push_back(demangle(typeid(*children.front()).name()));
    return names;
}

bool ScriptRunner::matchesClassName(const std::string& demangled, const std::string& wanted) {
    if (demangled == wanted) return true;
    const size_t colons = demangled.rfind("::");
    return colons != std::string::npos && demangled.substr(colons + 2) == wanted;
}

int ScriptRunner::run(const std::string& outDir) {
    Director* director = Director::getInstance();
    int failures = 0;
    for (const ScriptCommand& c : commands_) {
        if (director->isEnded()) {
            log("script: the game ended before line %d", c.line);
            break;
        }
        switch (c.kind) {
            case ScriptCommand::Kind::Wait:
                frames(framesFor(c.args[0]));
                break;
            case ScriptCommand::Kind::Tap:
                director->queueTouch(Director::TouchPhase::Began, kTouchId, {c.args[0], c.args[1]});
                frames(1);
                director->queueTouch(Director::TouchPhase::Ended, kTouchId, {c.args[0], c.args[1]});
                frames(1);
                break;
            case ScriptCommand::Kind::Drag: {
                const Vec2 from{c.args[0], c.args[1]}, to{c.args[2], c.args[3]};
                const int steps = std::max(1, framesFor(c.args[4]));
                director->queueTouch(Director::TouchPhase::Began, kTouchId, from);
                frames(1);
                for (int k = 1; k <= steps; ++k) {
                    const float t = float(k) / float(steps);
                    director->queueTouch(Director::TouchPhase::Moved, kTouchId, from + (to - from) * t);
                    frames(1);
                }
                director->queueTouch(Director::TouchPhase::Ended, kTouchId, to);
                frames(1);
                break;
            }
            case ScriptCommand::Kind::Key:
                if (c.text == "return") {
                    if (!returnKey_()) {
                        log("script: line %d: no text box is being edited", c.line);
                        ++failures;
                    }
                    frames(1);
                    break;
                }
                director->queueKey(KeyCode::Back, true);
                frames(1);
                director->queueKey(KeyCode::Back, false);
                frames(1);
                break;
            case ScriptCommand::Kind::Type:
                if (!typeText_(c.text)) {
                    log("script: line %d: no text box took '%s'", c.line, c.text.c_str());
                    ++failures;
                }
                frames(1);
                break;
            case ScriptCommand::Kind::Shot: {
                const std::string path = (std::filesystem::path(outDir) / c.text).string();
                if (!shot_(path)) {
                    log("script: line %d: cannot write %s", c.line, path.c_str());
                    ++failures;
                } else {
                    log("script: wrote %s", path.c_str());
                }
                break;
            }
            case ScriptCommand::Kind::ExpectScene: {
                const auto names = sceneClassNames(director->getRunningScene());
                bool found = false;
                for (const std::string& n : names) found = found || matchesClassName(n, c.text);
                if (!found) {
                    std::string seen;
                    for (const std::string& n : names) seen += (seen.empty() ? "" : ", ") + n;
                    log("script: line %d: expected scene %s, running: %s", c.line, c.text.c_str(),
                        seen.empty() ? "none" : seen.c_str());
                    ++failures;
                }
                break;
            }
            case ScriptCommand::Kind::Quit:
                return failures ? kExitFailed : kExitOk;
        }
    }
    return failures ? kExitFailed : kExitOk;
}

}  // namespace host
