// Her quiz: banner, rules (tutorial 38 once), question and answers; a right answer doubles the
// gift's points into her thanks, a wrong one leaves none (the gift counted them at once, so
// a kill before the answer loses nothing); the music's order; a hostess without questions
// is never asked.
#include <gtest/gtest.h>

#include "club/ClubFloors.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "state/KyabaQuestion.h"
#include "tests/club/GiftFixture.h"
#include "tests/support/SeededDraw.h"
#include "ui/MessageLayer.h"

using namespace engine;

namespace {

// The tests step 0.05 s to either side of this: at 1.70 s the rules are not yet there, just past
// 1.75 s they are.
constexpr float kBannerSeconds = 1.75f;  // in, held, out
// pressAnswer looks at 3.1 s, when the popup must still be up, and at 3.25 s, when it must be
// gone.
constexpr float kResultSeconds = 3.2f;   // from the answer to the end step

// Plays a quiz on the real table scene. The helpers find its nodes by tag under the popup layer,
// move the harness's time forward and tap. The tests then compare satisfaction, items, money, the
// bubble and the recorded sounds.
class QuizTest : public GiftFixture {
protected:
    // Null both when the popup layer is gone and when it holds no such node, so a test can also
    // ask that something has not appeared.
    Node* quizNode(int tag) const {
        return popupLayer() ? popupLayer()->getChildByTag(tag) : nullptr;
    }
    // Banner, rules and the start button: the answers shown.
    void toQuestion(KyabaFloorScene* table, int points) {
        // Calling the banner directly skips the gift, so no points have been counted before the
        // answer.
        table->showQuestionBanner(points);
        toAnswers();
    }
    // From the banner's start to the answers shown.
    void toAnswers() {
        harness->advance(kBannerSeconds + 0.05f);
        ASSERT_NE(quizNode(FloorNodeTag::kQuizPanel), nullptr);
        // A tutorial message would hold the buttons below it. The list is a separate vector, so
        // removing messages does not disturb the loop.
        for (MessageLayer* message : all<MessageLayer>(background())) message->removeFromParent();
        tapFrame("button3.png");
        Node* answers = quizNode(FloorNodeTag::kQuizAnswers);
        ASSERT_NE(answers, nullptr);
        // The answers are in the tree as soon as start is pressed but stay hidden for
        // kAnswersDelaySeconds. Tests must not tap them before then.
        EXPECT_FALSE(answers->isVisible());
        harness->advance(KyabaFloorScene::kAnswersDelaySeconds + 0.05f);
        EXPECT_TRUE(answers->isVisible());
    }
    // Presses the answer at index (from 0) and lets the result run to its end step.
    void pressAnswer(size_t index) {
        // The children stand in answer order and count from 0, while getAnswerNo() counts from 1.
        // Callers subtract 1: answer 2 is child 1.
        Node* answers = quizNode(FloorNodeTag::kQuizAnswers);
        ASSERT_NE(answers, nullptr);
        ASSERT_LT(index, answers->getChildren().size());
        harness->tap(answers->getChildren()[index]);
        harness->advance(kResultSeconds - 0.1f);
        EXPECT_NE(popupLayer(), nullptr);
        harness->advance(0.15f);
        EXPECT_EQ(popupLayer(), nullptr);
    }
};

// No gift came before this banner, so the whole doubled amount arrives with the answer: 60 + 2 *
// 30 = 120, which is one level of 100 and a rate of 20. The level brings one item.
TEST_F(QuizTest, ARightAnswerDoublesTheFirstFavouritesPointsIntoALevel) {
    setSatisfaction(0, 60);
    KyabaFloorScene* table = seated();
    toQuestion(table, 30);
    KyabaQuestion* question = table->getKyabaQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(hasText(quizNode(FloorNodeTag::kQuizPanel), question->getQuestion()));
    // Copied before the press, so the check at the end needs nothing from the question once the
    // popup has closed.
    const std::string valid = question->getValidMessage();
    pressAnswer(size_t(question->getAnswerNo() - 1));
    EXPECT_EQ(Util::getKyabaManzokuLevel(kMiku), 1);
    EXPECT_EQ(Util::getKyabaManzokuRate(kMiku), 20);
    EXPECT_EQ(Util::getUserItemNum(kItem), 1);
    EXPECT_NE(blocker(), nullptr) << "her thanks follow";
    EXPECT_EQ(bubbleText(), valid);
    EXPECT_EQ(effects("kyaba_cutin.mp3"), 1u);
}

TEST_F(QuizTest, AQuizGiftCountsItsPointsAtOnceAndTheAnswerDoublesThemOrTakesThemBack) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        // Each round needs the same start, because the right answer leaves an item, the item101
        // flag and a level behind. The gift costs 3000 of the 10000.
        setSatisfaction(0, 80);
        Util::setUserItem(kItem, 0);
        Util::setUserDefaultInt("item101", 0);
        Util::setMoney(10000);
        KyabaFloorScene* table = openMenu();
        choose(kFirstFavourite);
        // Whether a gift brings a quiz is drawn at random, so the seed is set right before yes is
        // pressed. Without a quiz the rest of the round would have nothing to check.
        ASSERT_TRUE(testing_support::seedForQuiz());
        pressYes();
        ASSERT_NE(quizNode(FloorNodeTag::kQuizBanner), nullptr);
        // What a kill before the answer keeps: the money given and her 30 points counted.
        EXPECT_EQ(Util::getMoney(), 7000);
        // 80 + 30 = 110, so the level and its item are already hers before she has asked anything.
        EXPECT_EQ(Util::getKyabaManzokuLevel(kMiku), 1);
        EXPECT_EQ(Util::getKyabaManzokuRate(kMiku), 10);
        EXPECT_EQ(Util::getUserItemNum(kItem), 1);
        EXPECT_EQ(Util::getUserDefaultInt("item101"), 1);
        toAnswers();
        KyabaQuestion* question = table->getKyabaQuestion();
        ASSERT_NE(question, nullptr);
        // The remainder gives a wrong child for each valid number: answers 1, 2 and 3 press
        // children 1, 2 and 0, where 0, 1 and 2 would be right.
        pressAnswer(size_t(right ? question->getAnswerNo() - 1 : question->getAnswerNo() % 3));
        EXPECT_EQ(Util::getMoney(), 7000);
        // Right adds the second 30: 80 + 60 = 140, level 1 and rate 40. Wrong takes the first 30
        // back: 110 - 30 = 80, and the level, item and flag go with it. The money stays spent
        // either way.
        EXPECT_EQ(Util::getKyabaManzokuLevel(kMiku), right ? 1 : 0);
        EXPECT_EQ(Util::getKyabaManzokuRate(kMiku), right ? 40 : 80);
        EXPECT_EQ(Util::getUserItemNum(kItem), right ? 1 : 0);
        EXPECT_EQ(Util::getUserDefaultInt("item101"), right ? 1 : 0);
    }
}

TEST_F(QuizTest, AWrongAnswerLeavesRateLevelItemsAndMoneyAndSheTalksAgain) {
    // As the banner is shown without a gift, there are no points to take back and 40 has to stay
    // 40.
    setSatisfaction(1, 40);
    Util::setMoney(12345);
    KyabaFloorScene* table = seated();
    toQuestion(table, 30);
    KyabaQuestion* question = table->getKyabaQuestion();
    ASSERT_NE(question, nullptr);
    const std::string invalid = question->getInvalidMessage();
    pressAnswer(size_t(question->getAnswerNo() % 3));  // the next one along is wrong
    EXPECT_EQ(Util::getKyabaManzokuLevel(kMiku), 1);
    EXPECT_EQ(Util::getKyabaManzokuRate(kMiku), 40);
    EXPECT_EQ(Util::getUserItemNum(kItem), 0);
    EXPECT_EQ(Util::getMoney(), 12345);
    // A wrong answer goes straight back to the table without the blocker that her thanks would put
    // up.
    EXPECT_EQ(blocker(), nullptr);
    EXPECT_EQ(bubbleText(), invalid);
    EXPECT_EQ(effects("gameover.mp3"), 1u);
    // One talk period later she has a bubble again, which shows that the idle talk was started
    // once more.
    harness->advance(KyabaFloorScene::kTalkSeconds + 0.1f);
    EXPECT_NE(bubbleText(), "");
}

TEST_F(QuizTest, AnAnswerNumberOutOfRangeMakesEveryAnswerWrong) {
    // There are three answers, so the number 4 matches none of them. Each is pressed in turn on
    // the same table, and pressAnswer has seen the popup close before the next banner starts.
    executeOn("data.db", "UPDATE kyaba_question_data SET answer_no = 4 WHERE kyabano = 1");
    setSatisfaction(0, 60);
    KyabaFloorScene* table = seated();
    for (size_t index = 0; index < 3; ++index) {
        toQuestion(table, 30);
        pressAnswer(index);
        EXPECT_EQ(Util::getKyabaManzokuRate(kMiku), 60) << index;
        EXPECT_EQ(blocker(), nullptr) << index;
    }
}

TEST_F(QuizTest, Tutorial38ComesWithTheFirstQuizOnly) {
    Util::setUserDefaultInt("tutorial38", 0);
    KyabaFloorScene* table = seated();
    table->showQuestionBanner(20);
    // The message must not come while the banner is still running. It is looked for at 1.70 s and
    // again at 1.80 s.
    harness->advance(kBannerSeconds - 0.05f);
    EXPECT_TRUE(all<MessageLayer>(background()).empty());
    harness->advance(0.1f);
    EXPECT_EQ(all<MessageLayer>(background()).size(), 1u);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial38"), 1);
    for (MessageLayer* message : all<MessageLayer>(background())) message->removeFromParent();
    // Clears the unanswered first quiz by hand, so that the second banner starts on an empty
    // background.
    background()->removeChildByTag(FloorNodeTag::kPopup, true);
    table->showQuestionBanner(20);
    harness->advance(kBannerSeconds + 0.05f);
    // The panel proves that the rules have been reached, so the empty message list below does not
    // just mean it is too early.
    EXPECT_NE(quizNode(FloorNodeTag::kQuizPanel), nullptr);
    EXPECT_TRUE(all<MessageLayer>(background()).empty());
}

TEST_F(QuizTest, TheMusicStopsForTheBannerPlaysThePrizeTunePausesForTheResultAndComesBack) {
    setSatisfaction(0, 60);
    KyabaFloorScene* table = seated();
    // Cleared after the table has opened, or its own opening music would head the list.
    audio->clear();
    toQuestion(table, 30);
    pressAnswer(size_t(table->getKyabaQuestion()->getAnswerNo() - 1));
    std::vector<std::string> order;
    for (const RecordingAudioBackend::Entry& e : audio->entries()) {
        switch (e.call) {
            case RecordingAudioBackend::Call::StopMusic:
                order.push_back("stop");
                break;
            case RecordingAudioBackend::Call::PauseMusic:
                order.push_back("pause");
                break;
            case RecordingAudioBackend::Call::ResumeMusic:
                order.push_back("resume");
                break;
            case RecordingAudioBackend::Call::PlayMusic:
                order.push_back(e.path.substr(e.path.rfind('/') + 1));
                break;
            case RecordingAudioBackend::Call::PlayEffect:
                // Other effects, such as those of taps and the cut-in, are left out so that the
                // list holds just the order that matters here.
                if (e.path.find("jyaan2") != std::string::npos) order.push_back("jyaan2");
                break;
            default:
                break;
        }
    }
    // Each tune is preceded by a stop. The resume must come after the club's tune has been started
    // again, otherwise the pause made for the result would still hold.
    EXPECT_EQ(order, (std::vector<std::string>{"stop", "jyaan2", "stop", "prize.mp3", "pause",
                                               "stop", "uzura.mp3", "resume"}));
    EXPECT_FALSE(audio->isMusicPaused());
}

TEST_F(QuizTest, GoodsSheDoesNotFavourNeverBringAQuiz) {
    setSatisfaction(1, 60);  // a favourite could bring one now
    seated();
    // Five gifts of 5 points take the rate from 60 to 85. It stays below 100, so no level or item
    // popup gets in the way.
    for (int gift = 1; gift <= 5; ++gift) {
        layer<KyabaFloorScene>()->showGoodsMenu(1);
        harness->advance(0.6f);
        give(kOtherGoods);
        EXPECT_EQ(Util::getKyabaManzokuRate(kMiku), 60 + 5 * gift) << gift;
        harness->advance(0.1f);
        EXPECT_EQ(quizNode(FloorNodeTag::kQuizBanner), nullptr) << gift;
        // Gives her thanks time to end before the next menu is opened.
        harness->advance(2.0f);
    }
}

TEST_F(QuizTest, AHostessWithoutQuestionsIsNeverAsked) {
    setSatisfaction(1, 0);
    KyabaFloorScene* table = seated();
    // A fixed seed makes the twenty draws the same on each run.
    Util::seedRand(7);
    int asked = 0;
    for (int draw = 0; draw < 20; ++draw) asked += table->checkQuestion() ? 1 : 0;
    // At least one draw must succeed while she has questions. Otherwise the twenty refusals after
    // the delete would prove nothing.
    EXPECT_GT(asked, 0);
    executeOn("data.db", "DELETE FROM kyaba_question_data WHERE kyabano = 1");
    for (int draw = 0; draw < 20; ++draw) EXPECT_FALSE(table->checkQuestion());
    // Her favourite's gift then counts at once.
    table->showGoodsMenu(1);
    harness->advance(0.6f);
    give(kFirstFavourite);
    EXPECT_EQ(Util::getKyabaManzokuRate(kMiku), 30);
}

}  // namespace
