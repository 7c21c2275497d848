/*
 * Maps kind numbers to symbols and log names; names go through slotSymbolOf(), so an out-of-range
 * kind reads "dummy" instead of indexing past the table.
 */
#include "casino/slot/SlotSymbol.h"

namespace {

constexpr const char* kSymbolNames[kSymbolKinds] = {
    "dummy", "Seven", "Cherry", "Melon", "Bell", "Bar", "Replay", "Jackpot", "JackpotChance"};

}  // namespace

const char* slotSymbolName(SlotSymbol kind) {
    return kSymbolNames[static_cast<int>(slotSymbolOf(static_cast<int>(kind)))];
}

SlotSymbol slotSymbolOf(int kind) {
    return kind > 0 && kind < kSymbolKinds ? static_cast<SlotSymbol>(kind) : SlotSymbol::Dummy;
}

bool isPayLineActive(int line, int lineMode) {
    if (line < 1 || line > kPayLineCount) return false;
    return lineMode >= kPayLines[line - 1].minLineMode;
}
