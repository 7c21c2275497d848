// The headless script's commands, one a line; "#" starts a comment. Coordinates are design
// units, times seconds.
//   wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 SECONDS | key back|backspace|return |
//   type TEXT | shot NAME.png | quit
//   set money|debt|wings|level|actions|clears|streak N | set int NAME N |
//   set key NAME VALUE (true/false, an integer, else the text as written) |
//   set item NO N | set cleared N (ending N reached) | seed N
//   expect-scene CLASSNAME | expect-state FIELD N | expect-int NAME N |
//   expect-key NAME VALUE | expect-item NO N | expect-text TEXT |
//   expect-node NAME | expect-no-node NAME (a visible node by class, name or picture) |
//   expect-layout (the layout check, as at every shot, now)
// A script is parsed whole before it runs, so a bad line fails before anything happens.
#pragma once

#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    // In three runs, which the runner relies on: input, save-data writes, checks.
    enum class Kind {
        Wait,
        Tap,
        Drag,
        Key,
        Type,
        Shot,
        Quit,
        SetField,
        SetInt,
        SetKey,
        SetItem,
        SetCleared,
        Seed,
        ExpectScene,
        ExpectState,
        ExpectInt,
        ExpectKey,
        ExpectItem,
        ExpectText,
        ExpectNode,
        ExpectNoNode,
        ExpectLayout
    };
    Kind kind = Kind::Wait;
    float args[5] = {0, 0, 0, 0, 0};  // seconds or design coordinates, by kind
    std::string name;                 // status field, named int, key name or node name
    std::string text;                 // typed text, key name or value, shot file, class, label text
    int number = 0;                   // N of a set, seed or check; an item's stock
    int itemNo = 0;                   // NO of the item commands
    int line = 0;                     // 1-based line in the script
};

// The commands above, for --help.
const char* scriptCommandHelp();

// Parses a whole script; false when any line is bad, with one "line N: ..." error each.
bool parseScript(const std::string& script, std::vector<ScriptCommand>& commands,
                 std::vector<std::string>& errors);

}  // namespace host
