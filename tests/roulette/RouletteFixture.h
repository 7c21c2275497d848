// Scene tests of the roulette: a player with 30,000 yen and no action spent, the game's
// shared sheets in the frame cache; the roulette screen runs through the director as the
// casino opens it.
#pragma once

#include <string>
#include <vector>

#include "casino/roulette/RouletteScene.h"
#include "tests/support/SceneFixture.h"

class RouletteFixture : public SceneFixture {
protected:
    static constexpr int kStartMoney = 30000;

    void SetUp() override;

    // Runs the hand-over screen, which gives way to a new roulette screen, and returns it.
    RouletteScene* open();
    // The roulette screen of the running scene, or null.
    RouletteScene* running() const;
    // The node of the view (tag 1) under the tag path, "" for the view itself.
    engine::Node* view(const std::string& path = "") const;
    // Presses a table button and waits past its bounce.
    void chooseTable(int table);
    // The table chosen; the first game's tutorials are done unless asked for, and then the
    // table choice's tutorial has been tapped through (the board's is still up).
    RouletteScene* openBoard(int table = 1, bool firstGame = false);
    // Taps the centre of a bet area and waits until the entry has opened.
    void tapArea(engine::Node* area);
    // The chip entry's panel, or null.
    engine::Node* entryPanel() const;
    // Types the text into the entry's box and presses one of its buttons (0 OK, 1 cancel).
    void enterChips(const std::string& text, int button = 0);
    std::string entryError() const;
    // Taps the tutorial window through its texts until it has gone.
    void finishTutorial();

    // --- A game -------------------------------------------------------------------------
    // The board of the table (first games done), a tap on the area of the code and the
    // count entered: the confirmation is open.
    RouletteScene* openConfirm(int table, int area, int chips);
    // The area sprite of a code on the running board.
    engine::Node* areaOf(int code) const;
    // The confirmation's panel (scene tags 11, 10), or null.
    engine::Node* confirmPanel() const;
    // Presses the confirmation's yes or no.
    void answer(bool yes);
    // From yes: waits for the wheel, skips the spin and waits for the gauge.
    void skipToGauge();
    // The STOP button of the gauge that still answers, or null.
    engine::MenuItem* stopButton() const;
    // Moves the marker onto the part of the grade (0: the bar's left end) and presses STOP.
    void stopOn(int grade);
    // The open retry offer's panel (view tags 11, 10), or null.
    engine::Node* offerPanel() const;
    // The result popup's panel once open (scene tags 11, 10 with the close button), or null.
    engine::Node* resultPanel() const;
    // A whole game: bet, yes, skip, STOP on the grade; waits until the popup or the offer.
    RouletteScene* playTo(int table, int area, int chips, int grade);

    // A text of "roulettetext".
    static std::string text(int key);
    static bool hasFrame(const std::string& name);
};
