// A scripted Java part for tests: registers the activity's static methods on the Java
// bridge, records every call and command word, and answers each method with a value set
// per method (false, 0, "" or an empty array until set). Any method can be left out.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/jni/JavaBridge.h"

class FakeJavaPart {
public:
    static constexpr const char* kActivityClass = "com/brevik/app/quentor/tarnix2/TamblorActivity";

    struct Call {
        std::string name;       // Java method name
        std::string signature;  // JNI signature
        engine::JavaArgs args;  // in call order
    };
    struct Command {
        std::string word;     // the message box's title
        std::string message;  // its message
    };
    struct Method {
        const char* name;       // Java method name
        const char* signature;  // JNI signature
    };
    // Every static method of the activity class the game calls.
    static const std::vector<Method>& methods();

    // Registers every method except those named in missing, and the command receiver.
    explicit FakeJavaPart(const std::set<std::string>& missing = {});
    ~FakeJavaPart();
    FakeJavaPart(const FakeJavaPart&) = delete;
    FakeJavaPart& operator=(const FakeJavaPart&) = delete;

    // The answer of one method from now on.
    void setResult(const std::string& name, engine::JavaResult value);
    // Takes a method away (lookups for it fail).
    void remove(const std::string& name);

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(const std::string& name) const;
    const std::vector<Command>& commands() const { return commands_; }
    std::vector<std::string> commandWords() const;
    void clearRecords();

private:
    std::vector<Call> calls_;                            // in call order
    std::vector<Command> commands_;                      // in send order
    std::map<std::string, engine::JavaResult> results_;  // scripted answers by method name
};
