// The day's scratch card, brought in by the status bar's daily events: a dark window-sized
// layer that swallows every touch, holding the card with six covered areas in two rows of
// three. The first area scratched makes the one draw (ScratchDraw) and stores the day with
// the gold wings it pays, one for each of the three areas scratched that shows the winning
// mark; each later area shows the mark drawn for its turn (an untouched area trades marks
// with it unseen). A third begun area disables the rest; the result shows the prize and
// its OK fades to the room. Built on a day whose card is used, it shows only the
// come-back-tomorrow popup.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

class ModalLayer;
class ScratchLayer;

class ScratchCardLayer : public engine::ColorLayer {
public:
    static constexpr uint8_t kDimming = 200;  // of 255
    static constexpr int kCardTag = 1;
    static constexpr int kLabelTag = 2;
    static constexpr int kDimmerTag = 3;
    static constexpr int kPanelTag = 4;
    static constexpr int kFirstAreaTag = 1000;  // + 3 x row + column
    static constexpr int kRows = 2;
    static constexpr int kColumns = 3;
    static constexpr size_t kScratches = 3;  // areas the player may scratch
    static constexpr int kPopupZ = 2;
    static constexpr float kResultWaitSeconds = 5;
    static constexpr float kTutorialDelaySeconds = 1;
    static constexpr float kToRoomFadeSeconds = 2.5f;
    static constexpr const char* kTutorialName = "tutorial28";

    static ScratchCardLayer* create();
    bool init() override;
    void update(float) override {}

    // The result popup; the first call only.
    void showResult();
    // The popup for a card already used today.
    void showNextDay();

    static int areaTag(int row, int column) { return kFirstAreaTag + kColumns * row + column; }
    const std::vector<int>& getAreaTags() const { return areaTags_; }
    const std::vector<int>& getScratchedTags() const { return scratchedTags_; }
    bool isResultShown() const { return resultShown_; }

private:
    void buildCard();
    void addAreas(engine::Node* card);
    void addRemainingLabel(engine::Node* card);
    void showTutorial();
    void onTouchMoved();
    void onTouchEnded();
    void drawCard();
    // The area, just scratched, shows the mark: an untouched area with that mark takes its own.
    void showDrawnMark(int tag, int mark);
    void setMark(int tag, int mark);
    void finishCard();
    void updateRemainingLabel();
    ScratchLayer* area(int tag) const;

    // Popups (the result and the come-back-tomorrow one).
    ModalLayer* addPopup();
    void addOkButton(engine::Node* panel, ModalLayer* dimmer, std::function<void()> beforeLeaving);
    static void goToRoom();

    std::vector<int> areaTags_;       // the six areas in creation order
    std::vector<int> scratchedTags_;  // areas in the order first scratched, at most three
    TextTable texts_;                 // "scratchtext"
    bool resultShown_ = false;        // showResult has run
    std::map<int, int> areaMarks_;    // the mark under each area, by tag
    std::vector<int> drawnMarks_;     // the draw: the marks of the later areas, in turn
    int prize_ = 0;                   // gold wings the draw pays, paid at the first scratch
};
