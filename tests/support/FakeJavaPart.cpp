/*
 * Plays the Java side of the bridge for tests. The constructor registers a handler for each listed
 * method; a handler records its call and then answers with the scripted value or, if none is set,
 * an empty one that fits the signature. Command words come in through the message box handler and
 * are kept in a list of their own.
 */
#include "FakeJavaPart.h"

using engine::JavaBridge;
using engine::JavaResult;

const std::vector<FakeJavaPart::Method>& FakeJavaPart::methods() {
    static const std::vector<Method> list = {
        {"checkIntalledApp_Java", "(Ljava/lang/String;)Z"},
        {"sendMail_Java", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"shareSNS_Java", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"createSha256", "(Ljava/lang/String;)Ljava/lang/String;"},
        {"getUUID", "()Ljava/lang/String;"},
        {"getAppVer", "()Ljava/lang/String;"},
        {"requestPurchasing_Java", "(Ljava/lang/String;)V"},
        {"isLoadVideo_Java", "()Z"},
        {"isAdMovieEnd_Java", "()Z"},
        {"isAdMovieReward_Java", "()Z"},
        {"isShowBannerAd_Java", "()Z"},
        {"GBMsendTag", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"GBMsendEventId", "(Ljava/lang/String;)V"},
        {"ischeckAdNative", "()Z"},
    };
    return list;
}

namespace {

// The empty answer of a signature's result kind.
JavaResult emptyResult(const std::string& signature) {
    JavaBridge::Signature parsed;
    JavaBridge::parseSignature(signature, parsed);
    switch (parsed.result) {
        case JavaBridge::Type::Bool:
            return false;
        case JavaBridge::Type::Int:
            return 0;
        case JavaBridge::Type::String:
            return std::string();
        case JavaBridge::Type::IntArray:
            return std::vector<int>();
        case JavaBridge::Type::Void:
            break;
    }
    return {};
}

}  // namespace

FakeJavaPart::FakeJavaPart(const std::set<std::string>& missing) {
    JavaBridge* bridge = JavaBridge::getInstance();
    for (const Method& m : methods()) {
        if (missing.count(m.name)) continue;
        std::string name = m.name, signature = m.signature;
        bridge->registerStaticMethod(
            kActivityClass, name, signature, [this, name, signature](const engine::JavaArgs& args) {
                calls_.push_back({name, signature, args});
                // The answer is looked up at each call, so setResult() works at any time after
                // registration.
                auto it = results_.find(name);
                return it != results_.end() ? it->second : emptyResult(signature);
            });
    }
    bridge->setMessageBoxHandler([this](const std::string& word, const std::string& message) {
        commands_.push_back({word, message});
    });
}

// The registered handlers hold a pointer to this object, so they must be taken off the bridge
// before it goes away.
FakeJavaPart::~FakeJavaPart() {
    JavaBridge::getInstance()->unregisterClass(kActivityClass);
    JavaBridge::getInstance()->setMessageBoxHandler(nullptr);
}

void FakeJavaPart::setResult(const std::string& name, JavaResult value) {
    results_[name] = std::move(value);
}

// An unknown name changes nothing. Calls already recorded and a scripted answer for the method are
// kept.
void FakeJavaPart::remove(const std::string& name) {
    for (const Method& m : methods())
        if (name == m.name)
            JavaBridge::getInstance()->unregisterStaticMethod(kActivityClass, m.name, m.signature);
}

std::vector<FakeJavaPart::Call> FakeJavaPart::callsOf(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

std::vector<std::string> FakeJavaPart::commandWords() const {
    std::vector<std::string> out;
    for (const Command& c : commands_) out.push_back(c.word);
    return out;
}

// Only the records are emptied; scripted answers stay in force, so a test can clear between
// setting an answer and the action it checks.
void FakeJavaPart::clearRecords() {
    calls_.clear();
    commands_.clear();
}
