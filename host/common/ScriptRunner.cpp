/*
 * Plays a parsed command list against the running game. run() sorts each command by the range its
 * kind falls in and hands it to the input, save-data or check method, which answers true or false.
 * Input is queued on the Director and then carried by frames run through frame_, while writes and
 * checks run no frame and so work on what the last frame left. A failed command is counted and the
 * list goes on. parse() has to fill the commands before run().
 */
#include "host/common/ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "host/common/LayoutCheck.h"
#include "host/common/SceneQuery.h"
#include "host/common/ScriptState.h"

using namespace engine;

namespace host {
namespace {

// Taps and drags can share one id because each queues its own Ended before the next command
// starts.
constexpr int kTouchId = 0;

using Kind = ScriptCommand::Kind;

int framesFor(float seconds) {
    // Rounds to the nearest frame: 0.5 s gives 30, 0.01 s gives 1 and 0.005 s gives 0. A negative
    // time also gives 0.
    return std::max(0, int(std::lround(seconds / ScriptRunner::kFrameSeconds)));
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

}  // namespace

ScriptRunner::ScriptRunner(std::function<void()> frame,
                           std::function<bool(const std::string&)> shot)
    : frame_(std::move(frame)), shot_(std::move(shot)) {
    // The defaults look the focused box up at each call, since the focus can move between two
    // commands of a script.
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
    backspaceKey_ = [] {
        EditBox* box = EditBox::getFocused();
        if (!box) return false;
        box->deleteBackward();  // nothing to delete is no failure
        return true;
    };
}

bool ScriptRunner::parse(const std::string& script) {
    return parseScript(script, commands_, errors_);
}

void ScriptRunner::frames(int count) {
    // Frames run as fast as they can, but while a request is in flight no faster than real
    // time, as on a device: a busy machine's slow reply still lands within a script's wait.
    using clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double>(kFrameSeconds));
    // Starting at the present means the first frame never waits.
    auto nextFrame = clock::now();
    // The end is tested before each frame, so a long wait stops as soon as the game ends.
    for (int i = 0; i < count && !Director::getInstance()->isEnded(); ++i) {
        if (HttpClient::getInstance()->getPendingCount() > 0) {
            std::this_thread::sleep_until(nextFrame);
            // The deadline moves on by one frame but may not fall far behind: after a frame that
            // took 100 ms it becomes the present time, so the lost time is not made up by a burst
            // of unpaced frames.
            nextFrame = std::max(nextFrame, clock::now() - frameTime) + frameTime;
        } else {
            // Keeps the deadline current while nothing is pending, so pacing starts from the frame
            // in which a request shows up.
            nextFrame = clock::now();
        }
        frame_();
    }
}

// Press and release get a frame each, so the game sees them in separate frames. A tap therefore
// costs two frames of virtual time.
void ScriptRunner::tap(float x, float y) {
    Director* director = Director::getInstance();
    director->queueTouch(Director::TouchPhase::Began, kTouchId, {x, y});
    frames(1);
    director->queueTouch(Director::TouchPhase::Ended, kTouchId, {x, y});
    frames(1);
}

void ScriptRunner::drag(const ScriptCommand& c) {
    Director* director = Director::getInstance();
    const Vec2 from{c.args[0], c.args[1]}, to{c.args[2], c.args[3]};
    // At least one step, so a drag of 0 seconds still sends a Moved to its target and the division
    // below is defined. A drag of 0.5 s takes 30 steps, 32 frames with the press and the release.
    const int steps = std::max(1, framesFor(c.args[4]));
    director->queueTouch(Director::TouchPhase::Began, kTouchId, from);
    frames(1);
    for (int k = 1; k <= steps; ++k) {
        // Runs from 1/steps up to exactly 1, so the last Moved is already at the point where Ended
        // follows. From x 100 to x 400 in 30 steps, step 15 is at 250.
        const float t = float(k) / float(steps);
        director->queueTouch(Director::TouchPhase::Moved, kTouchId, from + (to - from) * t);
        frames(1);
    }
    director->queueTouch(Director::TouchPhase::Ended, kTouchId, to);
    frames(1);
}

bool ScriptRunner::runInput(const ScriptCommand& c, const std::string& outDir) {
    Director* director = Director::getInstance();
    switch (c.kind) {
        case Kind::Wait:
            frames(framesFor(c.args[0]));
            return true;
        case Kind::Tap:
            tap(c.args[0], c.args[1]);
            return true;
        case Kind::Drag:
            drag(c);
            return true;
        case Kind::Key: {
            if (c.text == "back") {
                director->queueKey(KeyCode::Back, true);
                frames(1);
                director->queueKey(KeyCode::Back, false);
                frames(1);
                return true;
            }
            // Whatever is neither "back" nor "return" goes to the backspace hook, so a new key
            // name needs a branch of its own here.
            const bool taken = c.text == "return" ? returnKey_() : backspaceKey_();
            if (!taken) log("script: line %d: no text box is being edited", c.line);
            // The frame runs even when no box took the key, so a failure does not shift the timing
            // of the lines after it.
            frames(1);
            return taken;
        }
        case Kind::Type: {
            const bool taken = typeText_(c.text);
            if (!taken) log("script: line %d: no text box took '%s'", c.line, c.text.c_str());
            frames(1);
            return taken;
        }
        case Kind::Shot: {
            const std::string path = (std::filesystem::path(outDir) / c.text).string();
            if (!shot_(path)) {
                log("script: line %d: cannot write %s", c.line, path.c_str());
                return false;
            }
            log("script: wrote %s", path.c_str());
            // The check stands on the left so that it runs, logs and counts at every written shot;
            // strictness only decides whether its reports fail the command.
            return checkLayout(c, "shot " + c.text) || !layoutStrict_;
        }
        default:
            return true;
    }
}

bool ScriptRunner::runSet(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::SetField:
            // The only write here that can fail, as it needs a registered player.
            if (!ScriptState::setField(c.name, c.number)) {
                log("script: line %d: no player is registered yet: %s not set", c.line,
                    c.name.c_str());
                return false;
            }
            break;
        case Kind::SetInt:
            ScriptState::setInt(c.name, c.number);
            break;
        case Kind::SetKey:
            ScriptState::setKey(c.name, c.text);
            break;
        case Kind::SetItem:
            ScriptState::setItem(c.itemNo, c.number);
            break;
        case Kind::SetCleared:
            ScriptState::setCleared(c.number);
            break;
        case Kind::Seed:
            // A negative seed wraps to a large unsigned one, and the same script number still
            // gives the same seed.
            ScriptState::seed(unsigned(c.number));
            break;
        default:
            break;
    }
    return true;
}

bool ScriptRunner::runCheck(const ScriptCommand& c) {
    const Scene* scene = Director::getInstance()->getRunningScene();
    auto expectNumber = [&](const char* what, int actual) {
        if (actual == c.number) return true;
        log("script: line %d: expected %s %d, found %d", c.line, what, c.number, actual);
        return false;
    };
    switch (c.kind) {
        case Kind::ExpectScene: {
            const auto names = SceneQuery::sceneClassNames(scene);
            // Several class names may be listed for the scene, and one match is enough.
            for (const std::string& n : names)
                if (SceneQuery::matchesClassName(n, c.text)) return true;
            log("script: line %d: expected scene %s, running: %s", c.line, c.text.c_str(),
                joined(names).c_str());
            return false;
        }
        case Kind::ExpectState:
            return expectNumber(c.name.c_str(), ScriptState::getField(c.name));
        case Kind::ExpectInt:
            // The temporary string lives until the whole call has returned, so its pointer is
            // still valid when the message is logged.
            return expectNumber(("int " + c.name).c_str(), ScriptState::getInt(c.name));
        case Kind::ExpectItem:
            return expectNumber(("stock of item " + std::to_string(c.itemNo)).c_str(),
                                ScriptState::getItem(c.itemNo));
        case Kind::ExpectKey: {
            std::string actual;
            if (ScriptState::keyMatches(c.name, c.text, actual)) return true;
            log("script: line %d: expected key %s = %s, found %s", c.line, c.name.c_str(),
                c.text.c_str(), actual.c_str());
            return false;
        }
        case Kind::ExpectText:
            if (SceneQuery::showsText(scene, c.text)) return true;
            log("script: line %d: no visible label shows '%s'", c.line, c.text.c_str());
            return false;
        case Kind::ExpectNode:
        case Kind::ExpectNoNode: {
            const bool wanted = c.kind == Kind::ExpectNode;
            // One comparison serves both commands: expect-no-node wants false and passes when no
            // node is found. The message then names the opposite of what was wanted.
            if (SceneQuery::hasNode(scene, c.text) == wanted) return true;
            log("script: line %d: %s visible node named %s", c.line, wanted ? "no" : "a",
                c.text.c_str());
            return false;
        }
        case Kind::ExpectLayout:
            return checkLayout(c, "expect-layout");
        default:
            return true;
    }
}

bool ScriptRunner::checkLayout(const ScriptCommand& c, const std::string& where) {
    Director* director = Director::getInstance();
    const LayoutCheck check(director->getWinSize(), LayoutCheck::gameOverlaps());
    // This takes the Director's shown scene, not the running scene that runCheck() asks for.
    const auto findings = check.check(director->getShownScene());
    for (const LayoutCheck::Finding& f : findings)
        log("layout: line %d, %s: %s", c.line, where.c_str(), LayoutCheck::describe(f).c_str());
    // Adds up over the whole run, including shots that do not fail: two findings at one shot and
    // one at the next make 3.
    layoutReports_ += int(findings.size());
    return findings.empty();
}

int ScriptRunner::run(const std::string& outDir) {
    Director* director = Director::getInstance();
    int failures = 0;
    layoutReports_ = 0;
    for (const ScriptCommand& c : commands_) {
        if (director->isEnded()) {
            log("script: the game ended before line %d", c.line);
            break;
        }
        // Set before the command runs, so that callbacks fired during its frames, such as the
        // headless host's missing-asset observer, can name the line.
        currentLine_ = c.line;
        if (c.kind == Kind::Quit) break;
        bool ok = true;
        // Relies on the order of the enum and tests the highest range first. SetItem lies below
        // ExpectScene but not below SetField, so it goes to runSet(); a new kind must be placed
        // within its own range.
        if (c.kind >= Kind::ExpectScene) {
            ok = runCheck(c);
        } else if (c.kind >= Kind::SetField) {
            ok = runSet(c);  // between two frames, as a scene's own write
        } else {
            ok = runInput(c, outDir);
        }
        if (!ok) ++failures;
    }
    currentLine_ = 0;
    if (layoutReports_ > 0) log("layout: %d report(s)", layoutReports_);
    return failures ? kExitFailed : kExitOk;
}

}  // namespace host
