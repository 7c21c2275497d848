// Scene tests of a blackjack round: a visit to floor 1 with the 100 yen bet placed, the
// table's draws scripted (then a fixed cycle, so no draw loop can hang), and helpers that
// find the table's popups and their buttons by caption.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "casino/blackjack/BlackjackRules.h"
#include "casino/blackjack/BlackjackScene.h"
#include "casino/blackjack/BlackjackTexts.h"
#include "engine/label/Label.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/casino/CasinoFixture.h"

class BlackjackPlayFixture : public CasinoFixture {
protected:
    static constexpr int kBet = 100;
    static constexpr float kDealSeconds = 2.4f;  // the bet popup's slide and the opening deal

    void SetUp() override {
        CasinoFixture::SetUp();
        loadSheets({"items1.plist"});
        Util::setUserDefaultInt("tutorial39", 1);
        blackjack::setTableRandom([this](int min, int max) { return draw(min, max); });
    }
    void TearDown() override {
        blackjack::setTableRandom(nullptr);
        CasinoFixture::TearDown();
    }

    // The draws to give from now on, in order (a card is a rank, then a suit).
    void script(std::vector<int> values) {
        draws = std::move(values);
        used = 0;
    }
    int draw(int min, int max) {
        if (used < draws.size()) {
            const int value = draws[used++];
            EXPECT_TRUE(value >= min && value <= max) << value << " for " << min << "-" << max;
            return value;
        }
        return min + int(cycle++ % unsigned(max - min + 1));
    }

    // Floor 1, the 100 yen coin pressed: the opening deal begins.
    BlackjackScene* bet() {
        BlackjackScene* t = runTable();
        if (!t) return nullptr;
        harness->tap(menuItems(t->getTable()).at(0));
        harness->advance(1.9f);
        harness->tap(menuItems(panel(t)).at(0));
        table = t;
        return t;
    }
    // The deal through to the open hand choice.
    BlackjackScene* dealToChoice() {
        BlackjackScene* t = bet();
        if (t) harness->advance(kDealSeconds + 0.6f);
        return t;
    }
    void chooseHand(int hand) { harness->tap(node(hand == 1 ? kTagHand1Frame : kTagHand2Frame)); }

    engine::Node* node(int tag) const { return table->getTable()->getChildByTag(tag); }
    engine::Node* card(int target, int n) const;
    static engine::Node* panel(BlackjackScene* t) {
        engine::Node* popup = t->getTable()->getChildByTag(kTagPopup);
        return popup ? popup->getChildByTag(kTagPopupPanel) : nullptr;
    }
    engine::Node* panel() const { return panel(table); }
    std::string text(int key) const { return table->getTexts().get(key); }
    // The menu item under root whose caption is the text.
    static engine::MenuItem* button(engine::Node* root, const std::string& caption) {
        if (!root) return nullptr;
        for (engine::MenuItem* item : menuItems(root))
            if (hasText(item, caption)) return item;
        return nullptr;
    }
    // The play buttons: HIT, STAND, help, in that order, on the table.
    engine::MenuItem* playButton(int index) const {
        std::vector<engine::MenuItem*> found;
        for (engine::Node* child : table->getTable()->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                for (engine::MenuItem* item : menuItems(menu)) found.push_back(item);
        return index < int(found.size()) ? found[size_t(index)] : nullptr;
    }
    bool waitFor(const std::function<bool()>& done, float seconds = 8) {
        return harness->advanceUntil(done, seconds);
    }
    bool faceUp(engine::Node* c) const { return c && !c->getChildren().empty(); }

    BlackjackScene* table = nullptr;
    std::vector<int> draws;  // scripted draws
    size_t used = 0;         // scripted draws given
    unsigned cycle = 0;      // the fixed cycle after the script
};

inline engine::Node* BlackjackPlayFixture::card(int target, int n) const {
    return table->getTable()->getChildByTag((target == 1   ? 10000
                                             : target == 2 ? 12000
                                                           : 13000) +
                                            n);
}
