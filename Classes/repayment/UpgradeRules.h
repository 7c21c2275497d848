// The rules of the life-level choice: which levels are open by the clear count, how the
// level buttons are laid out in rows, what a move costs, and the move itself.
#pragma once

#include <vector>

namespace UpgradeRules {

inline constexpr int kTopLevel = 10;
inline constexpr int kFirstButtonLevel = 1;  // buttons exist for levels 1 to 10

// Levels 7 to 10 open after 1 to 4 debt roulettes; the others are always open.
bool canUpgrade(int level, int clearCount);
// The endings the locked text names: 1 for level 7, 2 for 8, 3 for 9, 4 for any other.
int endingsNeeded(int level);

// One row of level buttons, left to right, and where its centre stands.
enum class RowHeight { High, Middle, Low };  // by the layout of the current level
struct Row {
    std::vector<int> levels;
    RowHeight height = RowHeight::Middle;
};
// The rows for the levels above the current one; levels below 1 get no button.
std::vector<Row> rowsFor(int currentLevel);
// The y of a row's centre in a layer of height h, with buttons btnH high.
float rowY(int currentLevel, RowHeight height, float h, float btnH);

// The repayment due each week-end at level n: the month's amount, at most the debt.
int dueAt(int level, int debt);
// What a move from level `from` to `to` costs: half the due amount; one level up is free.
int costOf(int to, int from, int debt);

// The move after its confirmation: the level and the money as one save group.
enum class MoveResult { Moved, TooLittleMoney, NotSaved };
MoveResult moveUp(int to);

}  // namespace UpgradeRules
