// The rules popup of the help button: its five pages, the page buttons hidden at the ends,
// each page rebuilt whole, and a reopened popup starting again at page 1.
#include <gtest/gtest.h>

#include "tests/casino/blackjack/BlackjackPlayFixture.h"

using namespace engine;

class BlackjackHelpTest : public BlackjackPlayFixture {
protected:
    Node* helpPanel() const {
        Node* popup = node(kTagHelpPopup);
        return popup ? popup->getChildByTag(kTagHelpPanel) : nullptr;
    }
    // The panel's items: close, back, next.
    MenuItem* item(int index) const { return menuItems(helpPanel()).at(size_t(index)); }
    void openHelp() {
        harness->tap(playButton(2));
        harness->advance(0.6f);
    }
    bool shows(int key) const { return hasText(helpPanel(), text(key)); }
};

TEST_F(BlackjackHelpTest, FivePagesWithTheirButtonsHiddenAtTheEndsAndReopenedAtPageOne) {
    ASSERT_NE(dealToChoice(), nullptr);
    chooseHand(2);
    openHelp();
    ASSERT_NE(helpPanel(), nullptr);
    EXPECT_TRUE(shows(31));
    EXPECT_TRUE(shows(32));
    EXPECT_FALSE(item(1)->isVisible()) << "no back on page 1";
    EXPECT_TRUE(item(2)->isVisible());

    harness->tap(item(2));
    EXPECT_TRUE(shows(33));
    EXPECT_TRUE(shows(34));
    EXPECT_TRUE(item(1)->isVisible());
    for (int i = 0; i < 3; ++i) harness->tap(item(2));
    EXPECT_TRUE(shows(37));
    EXPECT_FALSE(item(2)->isVisible()) << "no next on page 5";

    harness->tap(item(1));
    EXPECT_TRUE(shows(36));
    EXPECT_FALSE(shows(37));
    EXPECT_EQ(labelTexts(helpPanel()).size(), 2u) << "the title and one body label";

    harness->tap(item(0));
    harness->advance(0.6f);
    EXPECT_EQ(node(kTagHelpPopup), nullptr);
    openHelp();
    EXPECT_TRUE(shows(32));
}
