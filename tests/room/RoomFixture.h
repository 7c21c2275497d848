// Scene tests of the room: a registered player at level 3 with money and debt, every sheet
// the loading steps load, a recording sound backend, a pinned noon, and the tutorials the
// room shows before the door already seen; the visitors can be replaced by a fixture of
// the test's own.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/KeyValueStore.h"
#include "room/RoomScene.h"
#include "tests/support/GameFixture.h"

class ItemSelectLayer;

// A room whose repayment seams only record which one ran.
class RecordingRoom : public RoomScene {
public:
    static RecordingRoom* create() { return engine::createAndInit<RecordingRoom>(); }
    void startHensaiScene(float) override { calls.push_back("startHensaiScene"); }
    void showHensaiOK_Confirm() override { calls.push_back("showHensaiOK_Confirm"); }
    void showAllHensaiComfirm() override { calls.push_back("showAllHensaiComfirm"); }
    void showHensaiNG_Confirm() override { calls.push_back("showHensaiNG_Confirm"); }
    std::vector<std::string> calls;
};

class RoomFixture : public GameFixture {
protected:
    struct Visitor {
        int no;
        int rate;
        std::string ask = "たのもう";
        std::string answer = "さらば";
    };

    void SetUp() override;
    void TearDown() override;

    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    // Builds and runs a new room; its layer.
    RoomScene* buildRoom();
    RecordingRoom* buildRecordingRoom();
    // The running room (the outgoing one during the first half of a fade).
    RoomScene* room() const;
    bool fading() const;
    engine::Node* background() const;
    engine::Node* onBackground(int tag) const;
    ItemSelectLayer* column() const;
    // A tap on the room where no control lies.
    void tapRoom();
    // Replaces the master data's visitors, every one for every level.
    void setVisitors(const std::vector<Visitor>& visitors);
    // Rings the door now and taps it.
    void openDoor();
    // The first label text under a node, depth first ("" without one).
    static std::string firstText(const engine::Node* node);
    // The OK (or first) menu item of the open popup.
    engine::Node* popupButton(int index = 0) const;
    size_t effects(const std::string& name) const;

    engine::RecordingAudioBackend* audio = nullptr;  // owned by the audio engine
};
