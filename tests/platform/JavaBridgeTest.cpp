// The Java bridge: lookups by class, name and exact signature; typed calls that refuse
// arguments or results of the wrong kind; the command channel.
#include <gtest/gtest.h>

#include "engine/jni/JavaBridge.h"

using namespace engine;

namespace {

// Plays both ends of the bridge inside one process. Each test registers lambdas as static Java
// methods, resolves them into a MethodInfo by class, name and signature, and then runs them
// through the typed call methods. A call takes the resolved MethodInfo and not a name, so the
// lookup has to come first. The bridge is a singleton shared by the tests, which is why the
// fixture drops the registrations after each one. Handlers count their runs in the fixture, so a
// test can tell a call refused beforehand from one whose result was refused afterwards.
constexpr const char* kClass = "com/example/Activity";

class JavaBridgeTest : public ::testing::Test {
protected:
    // The lambdas capture locals and the fixture by reference. They have to leave the singleton
    // before those objects go away, or a later call would run on dead references.
    void TearDown() override { bridge->unregisterAll(); }
    JavaBridge* bridge = JavaBridge::getInstance();
    int calls = 0;  // handler runs
};

TEST_F(JavaBridgeTest, LookupNeedsClassNameAndExactSignature) {
    ASSERT_TRUE(bridge->registerStaticMethod(kClass, "ping", "(Ljava/lang/String;)Z",
                                             [](const JavaArgs&) -> JavaResult { return true; }));
    JavaBridge::MethodInfo info;
    EXPECT_TRUE(JavaBridge::getStaticMethodInfo(info, kClass, "ping", "(Ljava/lang/String;)Z"));
    EXPECT_EQ(info.name, "ping");

    EXPECT_FALSE(JavaBridge::getStaticMethodInfo(info, kClass, "ping", "()Z"));
    // The same info was filled by the successful lookup above, so this shows that a failed lookup
    // clears it instead of leaving the earlier method callable.
    EXPECT_FALSE(info.method);
    EXPECT_FALSE(JavaBridge::getStaticMethodInfo(info, "com/example/Other", "ping",
                                                 "(Ljava/lang/String;)Z"));
    EXPECT_FALSE(JavaBridge::getStaticMethodInfo(info, kClass, "pong", "(Ljava/lang/String;)Z"));
    // A null class name is answered with false, just like an unknown one.
    EXPECT_FALSE(JavaBridge::getStaticMethodInfo(info, nullptr, "ping", "()Z"));

    // Removal by class needs no names or signatures: ping goes with its class, and the lookup that
    // succeeded at the top now fails.
    bridge->unregisterClass(kClass);
    EXPECT_FALSE(JavaBridge::getStaticMethodInfo(info, kClass, "ping", "(Ljava/lang/String;)Z"));
}

TEST_F(JavaBridgeTest, TypedCallsPassArgumentsInOrderAndReturnResults) {
    JavaArgs seen;
    bridge->registerStaticMethod(kClass, "mix", "(ILjava/lang/String;Z)Ljava/lang/String;",
                                 [&](const JavaArgs& a) -> JavaResult {
                                     // Kept so that all three arguments can be compared after the
                                     // call. The result joins them in reverse, 7 and "x" giving
                                     // "x7", so swapped arguments would show.
                                     seen = a;
                                     return a[1].asString() + std::to_string(a[0].asInt());
                                 });
    bridge->registerStaticMethod(kClass, "count", "()I",
                                 [](const JavaArgs&) -> JavaResult { return 42; });
    // The values run downwards, so a bridge that sorted or reversed the array would be noticed.
    bridge->registerStaticMethod(kClass, "order", "()[I", [](const JavaArgs&) -> JavaResult {
        return std::vector<int>{3, 1};
    });
    bridge->registerStaticMethod(kClass, "note", "(Ljava/lang/String;)V",
                                 [&](const JavaArgs&) -> JavaResult {
                                     ++calls;
                                     // A V method has no value to give, and the empty JavaResult
                                     // stands for that.
                                     return {};
                                 });

    JavaBridge::MethodInfo mix, count, order, note;
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(mix, kClass, "mix",
                                                "(ILjava/lang/String;Z)Ljava/lang/String;"));
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(count, kClass, "count", "()I"));
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(order, kClass, "order", "()[I"));
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(note, kClass, "note", "(Ljava/lang/String;)V"));

    EXPECT_EQ(bridge->callStaticStringMethod(mix, {7, "x", true}), "x7");
    EXPECT_EQ(seen, (JavaArgs{7, "x", true}));
    EXPECT_EQ(bridge->callStaticIntMethod(count), 42);
    EXPECT_EQ(bridge->callStaticIntArrayMethod(order), (std::vector<int>{3, 1}));
    // A void call reports nothing back, so the counter is the only evidence that the handler ran.
    bridge->callStaticVoidMethod(note, {"hello"});
    EXPECT_EQ(calls, 1);
}

TEST_F(JavaBridgeTest, MismatchedCallsRunNothingAndGiveTheEmptyResult) {
    bridge->registerStaticMethod(kClass, "flag", "(Ljava/lang/String;)Z",
                                 [&](const JavaArgs&) -> JavaResult {
                                     ++calls;
                                     return true;
                                 });
    bridge->registerStaticMethod(kClass, "liar", "()Z", [&](const JavaArgs&) -> JavaResult {
        ++calls;
        return std::string("yes");  // not a boolean
    });
    JavaBridge::MethodInfo flag, liar, none;
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(flag, kClass, "flag", "(Ljava/lang/String;)Z"));
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(liar, kClass, "liar", "()Z"));

    // The signature asks for exactly one string. The bridge checks the count and kind of the
    // arguments before it runs the handler.
    EXPECT_FALSE(bridge->callStaticBooleanMethod(flag, {}));          // too few
    EXPECT_FALSE(bridge->callStaticBooleanMethod(flag, {1}));         // wrong kind
    EXPECT_FALSE(bridge->callStaticBooleanMethod(flag, {"a", "b"}));  // too many
    // The argument fits here, but the method is declared to return Z while the caller asks for a
    // string. That is known from the signature, so the handler still does not run and calls stays
    // 0.
    EXPECT_EQ(bridge->callStaticStringMethod(flag, {"a"}), "");       // wrong result kind
    EXPECT_EQ(calls, 0);
    // The declared Z matches this call, so the string can only be noticed once the handler has
    // returned. The count therefore goes from 0 to 1 although the caller still gets false.
    EXPECT_FALSE(bridge->callStaticBooleanMethod(liar));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bridge->callStaticBooleanMethod(none));  // never found
}

TEST_F(JavaBridgeTest, SignaturesOutsideTheCarriedKindsAreRefused) {
    // A valid handler for every case, so each refusal below comes from the signature alone.
    auto h = [](const JavaArgs&) -> JavaResult { return {}; };
    for (const char* bad : {"", "()", "(J)V", "(Ljava/lang/Object;)V", "()[Z", "(V)V", "()VV",
                            "(Ljava/lang/String)V", "([I)V"}) {
        EXPECT_FALSE(bridge->registerStaticMethod(kClass, "m", bad, h)) << bad;
        EXPECT_FALSE(bridge->hasStaticMethod(kClass, "m", bad)) << bad;
    }
    // The signature is fine this time; the empty handler is the reason for the refusal.
    EXPECT_FALSE(bridge->registerStaticMethod(kClass, "m", "()V", nullptr));
}

TEST_F(JavaBridgeTest, HandlerMayUnregisterItselfDuringTheCall) {
    bridge->registerStaticMethod(kClass, "once", "()I", [&](const JavaArgs&) -> JavaResult {
        // This drops the table entry of the very lambda that is running. The call has to keep the
        // handler alive until it returns, or the captures would be gone under it.
        bridge->unregisterStaticMethod(kClass, "once", "()I");
        return 5;
    });
    JavaBridge::MethodInfo info;
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(info, kClass, "once", "()I"));
    EXPECT_EQ(bridge->callStaticIntMethod(info), 5);
    EXPECT_FALSE(JavaBridge::getStaticMethodInfo(info, kClass, "once", "()I"));
}

TEST_F(JavaBridgeTest, MessageBoxCarriesWordAsTitleAndArgumentAsMessage) {
    std::vector<std::pair<std::string, std::string>> got;
    // The message is dropped, not queued: after the handler is set, only the two later ones
    // arrive.
    JavaBridge::messageBox("dropped", "no_receiver");  // no receiver yet: nothing happens
    bridge->setMessageBoxHandler([&](const std::string& title, const std::string& message) {
        got.emplace_back(title, message);
    });
    JavaBridge::messageBox("https://example.test/page", "show_site");
    // A null argument reaches the handler as an empty string, so the handler needs no null check.
    JavaBridge::messageBox(nullptr, "request_review");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0],
              std::make_pair(std::string("show_site"), std::string("https://example.test/page")));
    EXPECT_EQ(got[1], std::make_pair(std::string("request_review"), std::string()));
}

}  // namespace
