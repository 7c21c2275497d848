/*
 * Keeps a table of static methods keyed by class path, name and signature, and runs them through
 * typed calls. Registration parses the signature once; a lookup then copies the entry's shared
 * pointer into a MethodInfo, and the callStatic functions hand that to invoke, which checks the
 * result type, the arguments and finally the handler's answer. A failed check is logged and ends
 * as an empty value. The state sits in one process-wide instance, where the message-box receiver
 * is held apart from the table.
 */
#include "engine/jni/JavaBridge.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

// Without a separator, class "ab" with method "c" and class "a" with method "bc" would share a
// key.
constexpr char kKeySeparator = '\x1f';  // between class path, name and signature in a key
constexpr const char* kStringType = "Ljava/lang/String;";

const char* typeName(JavaBridge::Type type) {
    switch (type) {
        case JavaBridge::Type::Void:
            return "void";
        case JavaBridge::Type::Bool:
            return "boolean";
        case JavaBridge::Type::Int:
            return "int";
        case JavaBridge::Type::String:
            return "String";
        case JavaBridge::Type::IntArray:
            return "int[]";
    }
    return "?";
}

// Reads one type at pos; advances pos. Arrays only as results (int[]).
bool readType(const std::string& text, size_t& pos, bool allowResultTypes, JavaBridge::Type& out) {
    if (pos >= text.size()) return false;
    char c = text[pos];
    if (c == 'Z') {
        out = JavaBridge::Type::Bool;
        ++pos;
        return true;
    }
    if (c == 'I') {
        out = JavaBridge::Type::Int;
        ++pos;
        return true;
    }
    if (c == 'L') {
        // The whole class name has to match, semicolon included, so other object types and a text
        // cut short are refused.
        if (text.compare(pos, std::char_traits<char>::length(kStringType), kStringType) != 0)
            return false;
        out = JavaBridge::Type::String;
        pos += std::char_traits<char>::length(kStringType);
        return true;
    }
    // The kinds below are accepted as results; in a parameter list they make the signature fail.
    if (!allowResultTypes) return false;
    if (c == 'V') {
        out = JavaBridge::Type::Void;
        ++pos;
        return true;
    }
    if (c == '[' && pos + 1 < text.size() && text[pos + 1] == 'I') {
        out = JavaBridge::Type::IntArray;
        pos += 2;
        return true;
    }
    return false;
}

// Kinds must match exactly, with no conversion: an int argument is refused for a Z parameter, even
// 0 or 1.
bool argumentFits(const JavaArg& arg, JavaBridge::Type type) {
    switch (arg.getKind()) {
        case JavaArg::Kind::String:
            return type == JavaBridge::Type::String;
        case JavaArg::Kind::Int:
            return type == JavaBridge::Type::Int;
        case JavaArg::Kind::Bool:
            return type == JavaBridge::Type::Bool;
    }
    return false;
}

bool resultFits(const JavaResult& result, JavaBridge::Type type) {
    switch (type) {
        case JavaBridge::Type::Void:
            return std::holds_alternative<std::monostate>(result);
        case JavaBridge::Type::Bool:
            return std::holds_alternative<bool>(result);
        case JavaBridge::Type::Int:
            return std::holds_alternative<int>(result);
        case JavaBridge::Type::String:
            return std::holds_alternative<std::string>(result);
        case JavaBridge::Type::IntArray:
            return std::holds_alternative<std::vector<int>>(result);
    }
    return false;
}

}  // namespace

JavaBridge* JavaBridge::getInstance() {
    static JavaBridge instance;
    return &instance;
}

std::string JavaBridge::keyOf(const std::string& classPath, const std::string& name,
                              const std::string& signature) {
    return classPath + kKeySeparator + name + kKeySeparator + signature;
}

// Example: "(Ljava/lang/String;I)Z" gives the parameters String, Int and the result Bool. The
// parse fills a local first, so out is untouched on failure.
bool JavaBridge::parseSignature(const std::string& text, Signature& out) {
    Signature parsed;
    size_t pos = 0;
    if (text.empty() || text[pos++] != '(') return false;
    while (pos < text.size() && text[pos] != ')') {
        Type type;
        if (!readType(text, pos, false, type)) return false;
        parsed.parameters.push_back(type);
    }
    // The text ended before the closing parenthesis, as in "(I".
    if (pos >= text.size()) return false;
    ++pos;  // ')'
    // The result type must use up the text: "()VV" fails because one character is left over.
    if (!readType(text, pos, true, parsed.result) || pos != text.size()) return false;
    out = std::move(parsed);
    return true;
}

bool JavaBridge::registerStaticMethod(const std::string& classPath, const std::string& name,
                                      const std::string& signature, Handler handler) {
    Signature parsed;
    if (classPath.empty() || name.empty() || !handler || !parseSignature(signature, parsed)) {
        log("java bridge: cannot register %s.%s %s", classPath.c_str(), name.c_str(),
            signature.c_str());
        return false;
    }
    // Registering the same key again replaces the entry. A MethodInfo found earlier still holds
    // the old one and keeps calling the old handler until it is looked up anew.
    methods_[keyOf(classPath, name, signature)] =
        std::make_shared<const Method>(Method{std::move(parsed), std::move(handler)});
    return true;
}

void JavaBridge::unregisterStaticMethod(const std::string& classPath, const std::string& name,
                                        const std::string& signature) {
    methods_.erase(keyOf(classPath, name, signature));
}

void JavaBridge::unregisterClass(const std::string& classPath) {
    const std::string prefix = classPath + kKeySeparator;
    // The map is sorted, so the keys of one class lie together starting at the prefix. The
    // separator at its end keeps "app/Main" from also removing the methods of "app/MainMenu".
    for (auto it = methods_.lower_bound(prefix);
         it != methods_.end() && it->first.compare(0, prefix.size(), prefix) == 0;)
        it = methods_.erase(it);
}

void JavaBridge::unregisterAll() {
    methods_.clear();
    messageBoxHandler_ = nullptr;
}

bool JavaBridge::hasStaticMethod(const std::string& classPath, const std::string& name,
                                 const std::string& signature) const {
    return methods_.count(keyOf(classPath, name, signature)) != 0;
}

void JavaBridge::setMessageBoxHandler(MessageBoxHandler handler) {
    messageBoxHandler_ = std::move(handler);
}

bool JavaBridge::getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* name,
                                     const char* signature) {
    // Cleared first, so a reused info cannot keep an earlier method after a failed lookup; invoke
    // refuses the null pointer left here.
    info = MethodInfo{};
    if (!classPath || !name || !signature) return false;
    JavaBridge* bridge = getInstance();
    auto it = bridge->methods_.find(keyOf(classPath, name, signature));
    if (it == bridge->methods_.end()) {
        log("java bridge: no static method %s.%s %s", classPath, name, signature);
        return false;
    }
    info.classPath = classPath;
    info.name = name;
    info.signature = signature;
    info.method = it->second;
    return true;
}

bool JavaBridge::invoke(const MethodInfo& info, Type expected, const JavaArgs& args,
                        JavaResult& result) {
    // Hold the entry for the call: a handler may unregister its own method.
    std::shared_ptr<const Method> method = info.method;
    if (!method) {
        log("java bridge: call of a method that was not found");
        return false;
    }
    const Signature& sig = method->signature;
    // Checked before the handler runs, so calling with the wrong result type has no side effects.
    if (sig.result != expected) {
        log("java bridge: %s %s returns %s, called for %s", info.name.c_str(),
            info.signature.c_str(), typeName(sig.result), typeName(expected));
        return false;
    }
    // The count is compared first, which also keeps the index into parameters in range; the loop
    // stops at the first argument that does not fit.
    bool fits = args.size() == sig.parameters.size();
    for (size_t i = 0; fits && i < args.size(); ++i)
        fits = argumentFits(args[i], sig.parameters[i]);
    if (!fits) {
        log("java bridge: arguments do not match %s %s", info.name.c_str(), info.signature.c_str());
        return false;
    }
    JavaResult answer = method->handler(args);
    // By now the handler has run and its effects stand, although the caller receives the empty
    // value.
    if (!resultFits(answer, expected)) {
        log("java bridge: %s answered a value that is not %s", info.name.c_str(),
            typeName(expected));
        return false;
    }
    result = std::move(answer);
    return true;
}

void JavaBridge::callStaticVoidMethod(const MethodInfo& info, const JavaArgs& args) {
    JavaResult result;
    invoke(info, Type::Void, args, result);
}

bool JavaBridge::callStaticBooleanMethod(const MethodInfo& info, const JavaArgs& args) {
    JavaResult result;
    // The order matters: after a failed invoke the result still holds monostate, and std::get
    // would throw. A false return can mean either a failed call or a real answer of false.
    return invoke(info, Type::Bool, args, result) && std::get<bool>(result);
}

int JavaBridge::callStaticIntMethod(const MethodInfo& info, const JavaArgs& args) {
    JavaResult result;
    // 0 likewise stands for both a failure and a genuine zero; a caller that must tell them apart
    // checks getStaticMethodInfo first.
    return invoke(info, Type::Int, args, result) ? std::get<int>(result) : 0;
}

std::string JavaBridge::callStaticStringMethod(const MethodInfo& info, const JavaArgs& args) {
    JavaResult result;
    return invoke(info, Type::String, args, result) ? std::get<std::string>(result) : std::string();
}

std::vector<int> JavaBridge::callStaticIntArrayMethod(const MethodInfo& info,
                                                      const JavaArgs& args) {
    JavaResult result;
    return invoke(info, Type::IntArray, args, result) ? std::get<std::vector<int>>(result)
                                                      : std::vector<int>();
}

void JavaBridge::messageBox(const char* message, const char* title) {
    // The parameters arrive as message, then title, but the handler takes the title (the command
    // word) first. Null becomes an empty string.
    std::string word = title ? title : "";
    std::string text = message ? message : "";
    // Copy: the receiver may replace itself while it runs.
    MessageBoxHandler handler = getInstance()->messageBoxHandler_;
    if (!handler) {
        log("java bridge: no receiver for command %s", word.c_str());
        return;
    }
    handler(word, text);
}

}  // namespace engine
