// The rules of the repayment result: which lines follow an outcome, which moving-house
// line closes the talk, and where the scene goes when its lines are over. No scene here.
#pragma once

#include <string>
#include <vector>

#include "state/TextTable.h"

namespace HensaiResultRules {

// The "hensairesulttext" keys queued for an outcome, and whether it ends the game. debt is
// the debt after the payment, level the life level after a failure.
struct ResultLines {
    std::vector<int> keys;
    bool gameOver = false;
};
ResultLines resultLineKeys(int resultType, int debt, int level);

// True for the three paying outcomes (1, 2, 3); anything else plays as not paid.
bool isPaid(int resultType);

// The moving-house talk: five lines per life level 0 to 9 (roles by column).
inline constexpr int kTalkOpening = 0;       // first line
inline constexpr int kTalkWish = 1;          // second line
inline constexpr int kTalkStayed = 2;        // closes the talk when he stays
inline constexpr int kTalkMovedUp = 3;       // closes it after a move up
inline constexpr int kTalkStayedLocked = 4;  // he stays and the next level is still locked
inline constexpr int kTalkLines = 5;
inline constexpr int kTalkGroups = 10;
using MovingTalkTable = std::vector<std::vector<std::string>>;
MovingTalkTable movingTalkTable(const TextTable& texts);
// The group of a life level: levels below 0 use group 0, above 9 group 9.
int movingTalkGroup(int level);

// The closing line of the talk after the choice.
int closingTalkLine(bool movedUp, int startLevel, int clearCount);
// Clear count needed before the next level opens, for the level the player started on.
int clearsNeededAfter(int startLevel);

// Where the scene goes once its lines are over, read then: answered is set once the
// life-level choice has answered, movedUp when the player moved up there.
enum class Next { Room, GameOverStory, EndingStory, MovingTalk };
enum class Slide { None, Down, Up };  // the background leaves the screen for 1 s first
struct Exit {
    Next next = Next::Room;
    Slide slide = Slide::None;
    float fadeSeconds = 0;      // through black
    bool interstitial = false;  // an interstitial ad is asked for with the switch
};
Exit exitFor(int resultType, bool gameOver, int debt, int level, bool answered, bool movedUp);

inline constexpr float kQuickFadeSeconds = 0.5f;  // back to the room after a choice or a slide
inline constexpr float kSlowFadeSeconds = 2.0f;   // back to the room otherwise
inline constexpr float kStoryFadeSeconds = 1.0f;  // into a story
inline constexpr float kSlideSeconds = 1.0f;     // the background's slide off the screen
inline constexpr int kTopLevel = 10;

}  // namespace HensaiResultRules
