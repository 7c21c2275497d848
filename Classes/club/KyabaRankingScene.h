// Yesterday's ranking of one club, pushed over the entrance: the list of its hostesses, and
// for a chosen hostess the players who spent most on her as the server reports it. It shows
// no bars and leaves the music alone; its back button pops it.
#pragma once

#include <functional>

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

struct RankingReply;

class KyabaRankingScene : public engine::Layer {
public:
    static constexpr int kTagBackground = 1;
    static constexpr int kTagTitle = 4;
    static constexpr int kShadeZ = 1;
    static constexpr int kTitleZ = 2;
    static constexpr int kButtonsZ = 3;
    static constexpr int kFiguresZ = 4;
    static constexpr uint8_t kShade = 200;  // of 255
    // The entrance hands the club and the ranking type over under these keys.
    static constexpr const char* kClubKey = "kyaba_ranking_shop_no";
    static constexpr const char* kTypeKey = "kyaba_ranking_type";
    static constexpr int kTypeYesterday = 2;

    static engine::Scene* createScene();
    static KyabaRankingScene* create();
    bool init() override;

    void showGirlsList();
    // Her ranking page; sends its request.
    void showRankingList(int kyabaNo);

    int getClubLevel() const { return clubLevel; }
    int getRankingType() const { return rankingType; }

private:
    // Empties the background and adds the shade and the title; null without a background.
    engine::Node* buildFrame();
    void addBackButton(engine::Node* background, std::function<void()> then);
    void drawRanking(const RankingReply& reply);
    // A point of the visible area in the background's space.
    engine::Vec2 onBackground(engine::Node* background, engine::Vec2 visiblePoint) const;

    int clubLevel = 0;                 // the club listed, 1 to 3
    int rankingType = kTypeYesterday;  // sent as "type"
    TextTable texts;                   // "kyabatext"
    int shownPage_ = 0;  // counts page builds: a reply draws only on the page that asked
};
