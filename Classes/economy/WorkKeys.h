// The keys of the work scene's text table "worktext" and the tags of its nodes.
#pragma once

namespace WorkTextKey {
inline constexpr int kTitle = 1;
inline constexpr int kNoAnswer = 2;  // error: no answer from the server
inline constexpr int kErrorTitle = 3;
inline constexpr int kClockOff = 4;    // error: the device clock is off
inline constexpr int kHours = 5;       // %d
inline constexpr int kMinutes = 6;     // %d
inline constexpr int kSeconds = 7;     // %d
inline constexpr int kLengthUnit = 8;  // after the shift length
inline constexpr int kShiftOver = 9;   // remaining-time label of a finished shift
inline constexpr int kStartMain = 10;  // %s job, %d minutes, %s pay; "[...]" in blue
inline constexpr int kStartSecond = 11;
inline constexpr int kQuickEndUpper = 12;
inline constexpr int kQuickEndLower = 13;
inline constexpr int kItemQuestion = 14;
inline constexpr int kPayOut = 15;           // %s pay
inline constexpr int kForcedLineFirst = 16;  // to 21, one at random
inline constexpr int kForcedLineCount = 6;
inline constexpr int kForcedTitle = 22;
inline constexpr int kForcedOver = 23;
inline constexpr int kTapLineFirst = 24;  // to 28, one at random
inline constexpr int kTapLineLast = 28;
}  // namespace WorkTextKey

namespace WorkNodeTag {
inline constexpr int kBackground = 1;
inline constexpr int kTitleBar = 3;
inline constexpr int kTitleLabel = 4;
inline constexpr int kGaugeFrame = 5;
inline constexpr int kGaugeBar = 6;
inline constexpr int kPopupDimmer = 7;
inline constexpr int kPopupPanel = 8;
inline constexpr int kRemainLabel = 9;
inline constexpr int kEndMenu = 10;
inline constexpr int kTimeBacking = 16;
inline constexpr int kQuickEndMenu = 17;
inline constexpr int kGoldWingAsk = 18;
inline constexpr int kWife = 19;
inline constexpr int kTapBubble = 20;
}  // namespace WorkNodeTag
