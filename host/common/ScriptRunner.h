// The headless script: one command a line, "#" starts a comment.
//   wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 SECONDS | key back | key return | type TEXT |
//   shot NAME.png | expect-scene CLASSNAME | quit
// Coordinates are design units; time advances in 1/60 s frames of the virtual clock.
// A script is parsed whole before it runs, so a bad line fails before anything happens.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace host {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, Key, Type, Shot, ExpectScene, Quit };
    Kind kind = Kind::Wait;
    float args[5] = {0, 0, 0, 0, 0};  // seconds or design coordinates, by kind
    std::string text;                 // type text, key name, shot file name, scene class name
    int line = 0;                     // 1-based line in the script
};

class ScriptRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;     // an expectation or a shot failed
    static constexpr int kExitBadScript = 2;  // a line cannot be parsed

    // frame runs one frame of kFrameSeconds; shot writes the current frame to a path.
    ScriptRunner(std::function<void()> frame, std::function<bool(const std::string&)> shot);

    // Where "type" and "key return" go; false when nothing took them. The defaults feed
    // the focused edit box (type appends, return ends its editing).
    void setTextInputHook(std::function<bool(const std::string&)> hook) { typeText_ = std::move(hook); }
    void setReturnKeyHook(std::function<bool()> hook) { returnKey_ = std::move(hook); }

    // False (see errors()) when any line is bad.
    bool parse(const std::string& script);
    // Runs the parsed commands; shots go into outDir. Returns an exit code.
    int run(const std::string& outDir);
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    const std::vector<std::string>& errors() const { return errors_; }

    // Demangled class names of the scene and of its first child (what expect-scene matches).
    static std::vector<std::string> sceneClassNames(const engine::Scene* scene);
    static bool matchesClassName(const std::string& demangled, const std::string& wanted);

private:
    void frames(int count);

    std::function<void()> frame_;
    std::function<bool(const std::string&)> shot_;
    std::function<bool(const std::string&)> typeText_;
    std::function<bool()> returnKey_;
    std::vector<ScriptCommand> commands_;
    std::vector<std::string> errors_;
};

}  // namespace host
