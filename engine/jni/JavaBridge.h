// The JNI-shaped bridge to the app's Java part: a registry of static methods keyed by class
// path, method name and JNI signature, looked up before each call (the lookup can fail and
// the caller takes its own default), typed calls, and the message-box command channel.
// Hosts register their Java-part stand-in here; tests register fakes. Main thread only:
// handlers run inside the call, and anything they report later must go through the loop.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/jni/JavaValue.h"

namespace engine {

class JavaBridge {
public:
    using Handler = std::function<JavaResult(const JavaArgs& args)>;
    using MessageBoxHandler =
        std::function<void(const std::string& title, const std::string& message)>;

    // The kinds of a signature's parameters and result.
    enum class Type { Void, Bool, Int, String, IntArray };
    struct Signature {
        std::vector<Type> parameters;  // in call order
        Type result = Type::Void;
    };

private:
    struct Method;

public:
    // A found method, as getStaticMethodInfo hands it out.
    struct MethodInfo {
        std::string classPath;                 // "com/example/Activity"
        std::string name;                      // method name
        std::string signature;                 // JNI form, "(Ljava/lang/String;)Z"
        std::shared_ptr<const Method> method;  // the registered entry; null when not found
    };

    static JavaBridge* getInstance();

    // --- Registry (hosts and tests) -----------------------------------------------------
    // False (and nothing registered) when the signature is not one the bridge can carry.
    bool registerStaticMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature, Handler handler);
    void unregisterStaticMethod(const std::string& classPath, const std::string& name,
                                const std::string& signature);
    void unregisterClass(const std::string& classPath);
    void unregisterAll();
    bool hasStaticMethod(const std::string& classPath, const std::string& name,
                         const std::string& signature) const;
    // The command channel's receiver; an empty handler drops commands (with a log line).
    void setMessageBoxHandler(MessageBoxHandler handler);

    // --- Calls (the game) ---------------------------------------------------------------
    // Fills info and returns true when the class has the method with exactly that signature.
    static bool getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* name,
                                    const char* signature);
    // Each call checks the arguments against the signature and the result kind against the
    // call; on a mismatch nothing is called and the empty result is returned.
    void callStaticVoidMethod(const MethodInfo& info, const JavaArgs& args = {});
    bool callStaticBooleanMethod(const MethodInfo& info, const JavaArgs& args = {});
    int callStaticIntMethod(const MethodInfo& info, const JavaArgs& args = {});
    std::string callStaticStringMethod(const MethodInfo& info, const JavaArgs& args = {});
    std::vector<int> callStaticIntArrayMethod(const MethodInfo& info, const JavaArgs& args = {});
    // The command channel: the title carries the command word, the message its argument.
    static void messageBox(const char* message, const char* title);

    // Parses a JNI signature of the carried kinds; false for anything else.
    static bool parseSignature(const std::string& text, Signature& out);

private:
    struct Method {
        Signature signature;
        Handler handler;
    };
    JavaBridge() = default;
    static std::string keyOf(const std::string& classPath, const std::string& name,
                             const std::string& signature);
    // Runs the method when the arguments fit and the result is of the expected kind.
    bool invoke(const MethodInfo& info, Type expected, const JavaArgs& args, JavaResult& result);

    std::map<std::string, std::shared_ptr<const Method>> methods_;  // by class/name/signature
    MessageBoxHandler messageBoxHandler_;                           // the command receiver
};

}  // namespace engine
