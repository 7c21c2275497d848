// The gifts at hostess 1's table (みく: favourites 3, 5 and 1, item 101) on the club fixture:
// her satisfaction row made, the gift tutorials already seen unless a test resets them, and
// every digest answered so that the stand-in server accepts the uploads.
#pragma once

#include <string>
#include <vector>

#include "club/KyabaFloorScene.h"
#include "engine/actions/Actions.h"
#include "host/javapart/DesktopJavaPart.h"
#include "state/KyabaData.h"
#include "state/Util.h"
#include "tests/club/ClubFixture.h"

class GiftFixture : public ClubFixture {
protected:
    static constexpr int kMiku = 1;
    static constexpr int kFirstFavourite = 3;   // ¥3,000
    static constexpr int kSecondFavourite = 5;  // ¥5,000
    static constexpr int kThirdFavourite = 1;   // ¥1,000
    static constexpr int kOtherGoods = 2;       // ¥2,000
    static constexpr int kItem = 101;
    static constexpr const char* kUploadPath = "api/kyaba_money_upload.php";

    void SetUp() override {
        ClubFixture::SetUp();
        loadSheets({"items1.plist"});
        Util::initKyabaData(kMiku);
        for (const char* seen : {"tutorial27", "tutorial38"}) Util::setUserDefaultInt(seen, 1);
        java->setResult("createSha256", std::string("digest"));
    }

    // Her table after the walk-in and the greeting's bubble.
    KyabaFloorScene* seated() {
        KyabaFloorScene* table = runTable(kMiku);
        harness->advance(KyabaFloorScene::kFloorDelaySeconds + KyabaFloorScene::kWalkInSeconds +
                         KyabaFloorScene::kBubbleSeconds + 0.1f);
        return table;
    }
    // Her table after the walk-in, with the goods menu open.
    KyabaFloorScene* openMenu(int kyabaNo = kMiku) {
        KyabaFloorScene* table = runTable(kyabaNo);
        if (!table) return nullptr;
        harness->advance(KyabaFloorScene::kFloorDelaySeconds + KyabaFloorScene::kWalkInSeconds +
                         0.1f);
        table->showGoodsMenu(table->getKyabaData()->getLevel());
        harness->advance(0.6f);
        return table;
    }
    // Taps the goods and waits for the confirmation to slide in.
    void choose(int goodsNo) {
        tapFrame(Util::formatText("kyaba_goods_%d.png", goodsNo));
        harness->advance(0.6f);
    }
    void pressYes() { tapFrame("button1.png"); }
    // Chooses the goods and gives it.
    void give(int goodsNo) {
        choose(goodsNo);
        pressYes();
    }
    engine::Node* confirmation() const {
        return background() ? background()->getChildByTag(FloorNodeTag::kConfirm) : nullptr;
    }
    engine::Node* popupLayer() const {
        return background() ? background()->getChildByTag(FloorNodeTag::kPopup) : nullptr;
    }
    engine::Node* blocker() const {
        KyabaFloorScene* table = layer<KyabaFloorScene>();
        return table ? table->getChildByTag(FloorNodeTag::kPopup) : nullptr;
    }
    void setSatisfaction(int level, int rate) {
        Util::setKyabaManzokuLevel(kMiku, level);
        Util::setKyabaManzokuRate(kMiku, rate);
    }
    std::vector<standin::ReceivedRequest> uploads() const {
        return server->requestsTo(kUploadPath);
    }
    // The bubble's text, "" without a bubble.
    std::string bubbleText() const {
        engine::Node* bubble =
            background() ? background()->getChildByTag(FloorNodeTag::kBubble) : nullptr;
        const std::vector<std::string> texts = labelTexts(bubble);
        return texts.empty() ? "" : texts.front();
    }
};
