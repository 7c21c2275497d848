// Runs a headless script (see ScriptCommand.h) on the virtual clock: input in 1/60 s frames,
// shots, save-data writes between two frames, and checks of the running scene and the save.
// A check that fails is logged with its line and the run goes on; the exit code says so.
// Every shot and expect-layout line runs the layout check (LayoutCheck.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/common/ScriptCommand.h"

namespace host {

class ScriptRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;     // an expectation or a shot failed
    static constexpr int kExitBadScript = 2;  // a line cannot be parsed

    // frame runs one frame of kFrameSeconds; shot writes the current frame to a path.
    ScriptRunner(std::function<void()> frame, std::function<bool(const std::string&)> shot);

    // Where "type", "key return" and "key backspace" go; false when nothing took them. The
    // defaults feed the focused edit box (type appends, return ends its editing, backspace
    // deletes one character).
    void setTextInputHook(std::function<bool(const std::string&)> hook) {
        typeText_ = std::move(hook);
    }
    void setReturnKeyHook(std::function<bool()> hook) { returnKey_ = std::move(hook); }
    void setBackspaceKeyHook(std::function<bool()> hook) { backspaceKey_ = std::move(hook); }
    // With strict, a layout report at a shot fails the run (expect-layout always does).
    void setLayoutStrict(bool strict) { layoutStrict_ = strict; }
    // Layout reports logged by the last run, at shots and expect-layout lines.
    int layoutReports() const { return layoutReports_; }

    // False (see errors()) when any line is bad.
    bool parse(const std::string& script);
    // Runs the parsed commands; shots go into outDir. Returns an exit code.
    int run(const std::string& outDir);
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    const std::vector<std::string>& errors() const { return errors_; }
    // The line being run, 0 before and after the run.
    int currentLine() const { return currentLine_; }

private:
    void frames(int count);
    void tap(float x, float y);
    void drag(const ScriptCommand& c);
    // Input and shots; false when the command failed.
    bool runInput(const ScriptCommand& c, const std::string& outDir);
    // Save-data writes; false when one cannot be made.
    bool runSet(const ScriptCommand& c);
    // Checks of the scene and the save: false when one does not hold.
    bool runCheck(const ScriptCommand& c);
    // The layout check of the shown scene, each report logged with the line and where (the
    // shot); false when there is one.
    bool checkLayout(const ScriptCommand& c, const std::string& where);

    std::function<void()> frame_;
    std::function<bool(const std::string&)> shot_;
    std::function<bool(const std::string&)> typeText_;
    std::function<bool()> returnKey_;
    std::function<bool()> backspaceKey_;
    std::vector<ScriptCommand> commands_;
    std::vector<std::string> errors_;
    int currentLine_ = 0;
    bool layoutStrict_ = false;
    int layoutReports_ = 0;
};

}  // namespace host
