// The edit box: typing and deleting, length and digit limits, delegate order, focus, taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/EditBox.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::Harness;

namespace {

constexpr const char* kBackground = "demo_popup.png";

// Records every callback as one line, e.g. "changed name:abc".
class RecordingDelegate : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox* box) override {
        calls.push_back("began " + box->getName());
    }
    void editBoxEditingDidEnd(EditBox* box) override { calls.push_back("ended " + box->getName()); }
    void editBoxTextChanged(EditBox* box, const std::string& text) override {
        calls.push_back("changed " + box->getName() + ":" + text);
    }
    void editBoxReturn(EditBox* box) override { calls.push_back("return " + box->getName()); }
    std::vector<std::string> calls;
};

class EditBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setSearchResolutionsOrder({"SD"});
        scene = Scene::create();
        harness.run(scene);
    }
    // A 210 x 30 box centred at (x, y) on the running scene, reporting to the delegate.
    EditBox* addBox(const std::string& name, float x = 160, float y = 284) {
        EditBox* box = EditBox::create({210, 30}, kBackground);
        if (!box) {
            // A missing picture makes create return null. The failure is recorded but the test
            // goes on with a box that has no background, because the fatal ASSERT macros cannot be
            // used in a function that returns a value.
            ADD_FAILURE() << "no edit box";
            box = EditBox::create({210, 30}, nullptr);
        }
        box->setName(name);
        box->setPosition(x, y);
        box->setDelegate(&delegate);
        scene->addChild(box);
        return box;
    }

    Harness harness;
    Scene* scene = nullptr;
    RecordingDelegate delegate;
};

TEST_F(EditBoxTest, TypingAppendsAndBackspaceRemovesOneCharacter) {
    EditBox* box = addBox("name");
    box->setPlaceholder("なまえ");
    EXPECT_TRUE(box->isShowingPlaceholder());
    EXPECT_EQ(box->getLabel()->getString(), "なまえ");
    EXPECT_FALSE(box->insertText("x")) << "a box without the focus takes nothing";
    EXPECT_EQ(box->getText(), "");

    box->openKeyboard();
    EXPECT_TRUE(box->insertText("ab"));
    EXPECT_TRUE(box->insertText("太郎"));
    EXPECT_EQ(box->getText(), "ab太郎");
    EXPECT_FALSE(box->isShowingPlaceholder());
    EXPECT_EQ(box->getLabel()->getString(), "ab太郎");

    // The text is UTF-8, so removing 郎 takes eight bytes down to five; removing a single byte
    // would leave a broken character.
    EXPECT_TRUE(box->deleteBackward());  // one three-byte character
    EXPECT_EQ(box->getText(), "ab太");
    box->deleteBackward();
    box->deleteBackward();
    box->deleteBackward();
    // True here means that the box was editing, not that anything was removed: ReturnEndsEditing
    // gets false from the same call after editing ends.
    EXPECT_TRUE(box->deleteBackward()) << "deleting from an empty box is harmless";
    EXPECT_EQ(box->getText(), "");
    EXPECT_TRUE(box->isShowingPlaceholder());

    // Line breaks and control characters never reach a one-line box.
    box->insertText("a\nb\tc\r");
    // Only the unwanted characters go and the letters around them stay, unlike numeric mode, which
    // refuses the whole input.
    EXPECT_EQ(box->getText(), "abc");
}

TEST_F(EditBoxTest, LongTextShowsItsTailInsideTheBox) {
    EditBox* box = addBox("name");
    box->openKeyboard();
    box->insertText("あいうえおかきくけこさしすせそたちつてと");
    const std::string shown = box->getLabel()->getString();
    // The label has the box's width less the padding on both sides, and the text of twenty wide
    // characters is too long for it.
    EXPECT_LE(box->getLabel()->getContentSize().width, 210 - 2 * EditBox::kTextPadding);
    // This must stop the test on failure: if shown were the longer one, the unsigned subtraction
    // below would wrap and substr would throw.
    ASSERT_LT(shown.size(), box->getText().size());
    EXPECT_EQ(box->getText().substr(box->getText().size() - shown.size()), shown);
}

struct LengthCase {
    const char* name;
    int maxLength;  // characters, 0: no limit
    EditBox::InputMode mode;
    const char* before;  // set with setText
    const char* typed;   // one insertText
    const char* expected;
};

class EditBoxLengthTest : public EditBoxTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(EditBoxLengthTest, InputIsCutAndFiltered) {
    const LengthCase& c = GetParam();
    EditBox* box = addBox("box");
    // Limit and mode come before setText, so they apply to the starting text as well: with a limit
    // of 3, 一二三四 starts out as 一二三.
    box->setMaxLength(c.maxLength);
    box->setInputMode(c.mode);
    box->setText(c.before);
    box->openKeyboard();
    box->insertText(c.typed);
    EXPECT_EQ(box->getText(), c.expected);
}

using Mode = EditBox::InputMode;
// Lengths count characters, not bytes. With a limit of 5, ab leaves room for three, so 漢字ですよ adds
// 漢字で and loses the rest, though those three take nine bytes. Numeric input is refused whole for
// one wrong character but merely cut when too long: 98765 with a limit of 3 gives 987.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditBoxLengthTest,
    ::testing::Values(
        LengthCase{"japaneseCutAtTwenty", 20, Mode::SingleLine, "",
                   "あいうえおかきくけこさしすせそたちつてとなにぬ",
                   "あいうえおかきくけこさしすせそたちつてと"},
        LengthCase{"mixedWidthsFillTheRest", 5, Mode::SingleLine, "ab", "漢字ですよ", "ab漢字で"},
        LengthCase{"fullBoxTakesNothing", 3, Mode::SingleLine, "山田太", "郎", "山田太"},
        LengthCase{"setTextIsCutToo", 3, Mode::SingleLine, "一二三四", "", "一二三"},
        LengthCase{"noLimit", 0, Mode::SingleLine, "", "0123456789012345678901234",
                   "0123456789012345678901234"},
        LengthCase{"numericTakesDigits", 9, Mode::Numeric, "", "50000", "50000"},
        LengthCase{"numericCutAtTheMaximum", 3, Mode::Numeric, "", "98765", "987"},
        LengthCase{"numericAddsToPrefilledCount", 3, Mode::Numeric, "1", "50", "150"},
        // a paste holding anything but digits is refused whole
        LengthCase{"numericRefusesMinus", 9, Mode::Numeric, "12", "-50000", "12"},
        LengthCase{"numericRefusesPlus", 9, Mode::Numeric, "12", "+50000", "12"},
        LengthCase{"numericRefusesSpace", 9, Mode::Numeric, "12", " 50000", "12"},
        LengthCase{"numericRefusesLetters", 9, Mode::Numeric, "12", "50000abc", "12"},
        LengthCase{"numericRefusesPoint", 9, Mode::Numeric, "12", "50000.5", "12"},
        LengthCase{"numericRefusesWideDigits", 9, Mode::Numeric, "12", "５００", "12"},
        LengthCase{"numericRefusesALineBreak", 9, Mode::Numeric, "12", "500\n", "12"}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST_F(EditBoxTest, ShorterMaximumCutsTheText) {
    EditBox* box = addBox("box");
    box->setText("ねこねこねこ");
    // The new limit acts on text already present and keeps its start, so six characters become
    // two.
    box->setMaxLength(2);
    EXPECT_EQ(box->getText(), "ねこ");
}

TEST_F(EditBoxTest, DelegateHearsBeganChangedEndedThenReturn) {
    EditBox* box = addBox("a");
    box->setInputMode(EditBox::InputMode::Numeric);
    box->openKeyboard();
    box->openKeyboard();  // already open: nothing more
    box->insertText("1");
    box->insertText("x");  // filtered away: no change to report
    box->insertText("2");
    box->deleteBackward();
    box->finishEditing();
    box->finishEditing();  // already ended: nothing more
    // A plain finishEditing() also reports return, and ended comes before it. The calls that
    // changed nothing, which are the second open, the x and the second finish, left no line.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began a", "changed a:1", "changed a:12",
                                                        "changed a:1", "ended a", "return a"}));
    delegate.calls.clear();
    box->setText("77");  // set by the program: no callback
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(EditBoxTest, ReturnEndsEditing) {
    EditBox* box = addBox("a");
    box->openKeyboard();
    ASSERT_EQ(EditBox::getFocused(), box);
    box->insertText("名前");
    box->finishEditing(true);
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    EXPECT_FALSE(box->isEditing());
    // Once the focus is gone both editing calls return false and the text stays, so key events
    // that arrive late change nothing.
    EXPECT_FALSE(box->insertText("more"));
    EXPECT_FALSE(box->deleteBackward());
    EXPECT_EQ(box->getText(), "名前");
}

TEST_F(EditBoxTest, FocusMovesBetweenTwoBoxes) {
    EditBox* a = addBox("a", 160, 300);
    EditBox* b = addBox("b", 160, 200);
    a->openKeyboard();
    a->insertText("x");
    // Opening b takes the focus from a without any call on a, so ended a is recorded before began
    // b.
    b->openKeyboard();
    EXPECT_EQ(EditBox::getFocused(), b);
    EXPECT_FALSE(a->isEditing());
    b->insertText("y");
    EXPECT_FALSE(a->insertText("z"));
    EXPECT_EQ(a->getText(), "x");
    EXPECT_EQ(b->getText(), "y");
    // Losing the focus to another box ends editing without a return.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began a", "changed a:x", "ended a",
                                                        "began b", "changed b:y"}));
}

TEST_F(EditBoxTest, TapOnTheBoxOpensItAndClaimsTheTouch) {
    std::vector<std::string> sceneTouches;
    auto* under = TouchListener::create();
    // The listener claims every touch that reaches it, so the count equals the touches the box let
    // through.
    under->onTouchBegan = [&](Touch*) {
        sceneTouches.push_back("began");
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(under,
                                                                                          scene);
    EditBox* box = addBox("a", 160, 284);

    // The box spans x 55 to 265 and y 269 to 299, so this point misses it and the scene gets the
    // touch.
    harness.tap({20, 20});  // outside the box
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    EXPECT_EQ(sceneTouches.size(), 1u);

    harness.tap(box);
    EXPECT_EQ(EditBox::getFocused(), box);
    EXPECT_EQ(sceneTouches.size(), 1u) << "the box swallows the touch it claims";
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began a"}));
}

TEST_F(EditBoxTest, TapDoesNotOpenAHiddenBoxOrOneLeftBeforeTheTouchEnded) {
    EditBox* box = addBox("a", 160, 284);
    box->setVisible(false);
    harness.tap(box);
    EXPECT_EQ(EditBox::getFocused(), nullptr);

    box->setVisible(true);
    harness.touchDown({160, 284});
    // The press lands in the middle of the box and the release at y 400, above its top edge at
    // 299. Starting inside is not enough to open it.
    harness.touchMove({160, 400});
    harness.touchUp({160, 400});
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    EXPECT_TRUE(delegate.calls.empty());

    box->setScale(0);  // singular: covers no point, not even far away from it
    harness.tap({5, 5});
    harness.tap({160, 284});
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(EditBoxTest, BoxLeavingTheSceneOrDyingDropsTheFocusQuietly) {
    EditBox* box = addBox("a");
    box->openKeyboard();
    // The box may be freed by this, so the test no longer uses the pointer and asks the static
    // getFocused instead.
    box->removeFromParent();
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    // No ended line follows: a box leaving the scene drops the focus without calling its delegate,
    // even though it was editing.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began a"}));
    harness.frames(2);  // released: a new box can take the focus
    EditBox* other = addBox("b");
    other->openKeyboard();
    EXPECT_EQ(EditBox::getFocused(), other);
}

// A popup that removes itself, with its box, from the return callback.
class ClosingDelegate : public EditBoxDelegate {
public:
    void editBoxReturn(EditBox* box) override {
        // The box loses its parent and perhaps its last owner while finishEditing is still
        // running, so that method must not depend on the box being in the scene after the
        // callback.
        box->getParent()->removeFromParent();
        closed = true;
    }
    bool closed = false;
};

TEST_F(EditBoxTest, DelegateMayRemoveTheBoxOnReturn) {
    Node* popup = Node::create();
    scene->addChild(popup);
    EditBox* box = EditBox::create({100, 30}, kBackground);
    ASSERT_NE(box, nullptr);
    // Lives on the test's stack and the box is handed its address, so it must last until the box
    // is gone.
    ClosingDelegate closing;
    box->setDelegate(&closing);
    popup->addChild(box);
    box->openKeyboard();
    box->finishEditing(true);
    EXPECT_TRUE(closing.closed);
    harness.frames(2);
    // The popup was the scene's only child, so zero means the popup went and the box with it.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(EditBox::getFocused(), nullptr);
}

TEST_F(EditBoxTest, BackgroundComesFromAFrameAFileOrANode) {
    // The frames must be in the cache before the next create, which looks up demo_coin.png by
    // name.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
    EditBox* fromFrame = EditBox::create({150, 30}, "demo_coin.png");
    ASSERT_NE(fromFrame, nullptr);
    auto* nine = dynamic_cast<NineSliceSprite*>(fromFrame->getBackground());
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getPreferredSize(), Size(150, 30));
    // Half of 150 x 30: the background is centred in the box.
    EXPECT_EQ(nine->getPosition(), Vec2(75, 15));

    EditBox* fromFile = EditBox::create({100, 30}, kBackground);
    ASSERT_NE(fromFile, nullptr);
    fromFile->setContentSize({120, 40});
    EXPECT_EQ(fromFile->getBackground()->getContentSize(), Size(120, 40));

    Node* plain = Node::create();
    EditBox* fromNode = EditBox::create({80, 20}, plain);
    ASSERT_NE(fromNode, nullptr);
    EXPECT_EQ(fromNode->getBackground(), plain);
    // No background at all is allowed, whereas a background name that cannot be found makes create
    // return null.
    EXPECT_NE(EditBox::create({80, 20}, nullptr), nullptr);

    EXPECT_EQ(EditBox::create({80, 20}, "no_such_frame.png"), nullptr);
    // The cache is shared by the whole process, so the frames would otherwise still be there for
    // later tests.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
}

TEST_F(EditBoxTest, LabelTakesTheColoursAndSizesOfTextAndPlaceholder) {
    EditBox* box = addBox("a");
    box->setPlaceholder("入力");
    box->setPlaceholderFontColor(Color3B(128, 128, 128));
    box->setPlaceholderFontSize(14);
    box->setFontColor(Color3B::BLACK);
    box->setFontSize(20);
    // The box is still empty, so the label wears the placeholder's style; the text's own colour
    // and size wait until there is text.
    EXPECT_EQ(box->getLabel()->getTextColor(), Color4B(128, 128, 128, 255));
    EXPECT_EQ(box->getLabel()->getFontSize(), 14);
    box->setText("山");
    EXPECT_EQ(box->getLabel()->getTextColor(), Color4B(0, 0, 0, 255));
    EXPECT_EQ(box->getLabel()->getFontSize(), 20);
    EXPECT_GT(box->getLabel()->getContentSize().height, 0);
}

}  // namespace
