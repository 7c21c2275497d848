// The outcome of a repayment day, handed from the room to the result scene under the
// key-value int "hensai_result" (the amount paid goes under "hensai_money").
#pragma once

namespace HensaiResultType {
inline constexpr int kPaidWithMoney = 1;
inline constexpr int kPaidByHelp = 2;
inline constexpr int kPaidWithWings = 3;
inline constexpr int kNotPaid = -1;
}  // namespace HensaiResultType

namespace HensaiKeys {
inline constexpr const char* kResult = "hensai_result";  // int, the outcome above
inline constexpr const char* kMoney = "hensai_money";    // int, yen paid
inline constexpr const char* kGameOver = "isGameOver";   // bool, the story plays the game over
}  // namespace HensaiKeys
