// The jackpot pool at the machine: the stake upload, the pool fetch and its counter, the
// winner fetch with its label, and the pool timers that the winner fetch pauses. Every
// request is owned by the scene, so a reply after the visit is dropped.
#include "casino/slot/SlotJackpotPool.h"
#include "casino/slot/SlotParts.h"
#include "casino/slot/SlotPlayScene.h"
#include "engine/label/Label.h"
#include "engine/net/FormBody.h"
#include "engine/net/HttpResponse.h"
#include "state/ServerRequest.h"
#include "state/SignedUpload.h"
#include "state/Util.h"

using namespace engine;

namespace {

constexpr const char* kUploadPath = "api/slot_money_upload.php";
constexpr const char* kPoolPath = "api/getJackpot.php";
constexpr const char* kWinnerPath = "api/getJackpotUser.php";
constexpr const char* kRequestTag = "send score";

constexpr float kJackpotPoolSeconds = 120;
constexpr float kJackpotUserSeconds = 120;
constexpr float kJackpotCounterSeconds = 0.75f;
constexpr float kPoolRestartSeconds = 5.0f;  // after a winner reply

constexpr int kTextWinner = 14;
constexpr float kWinnerFontSize = 14;
constexpr Color3B kYellow{255, 255, 0};

FormBody machineFields(int denomination) {
    FormBody fields;
    fields.add("uno", Util::getUserNo()).add("sno", denomination);
    return fields;
}

bool succeeded(const HttpResponse* response) {
    return response && response->isSucceed();
}

}  // namespace

// Adds the amount to the fields that the two fetches also send. The reply is only logged, so no
// state of the scene depends on it.
void SlotPlayScene::sendMoney(int amount) {
    FormBody fields = machineFields(denomination);
    fields.add("m", amount);
    SignedUpload::post(
        kUploadPath, std::move(fields), kRequestTag,
        [](HttpResponse* response) { ServerRequest::logCompleted(response); }, this);
}

void SlotPlayScene::startTimers() {
    // Fetches the pool straight away instead of waiting for the first 120 s period to pass.
    updateJackpot(0);
    schedulePoolTimers();
    schedule([this](float dt) { getJackpotUser(dt); }, "getJackpotUser", kJackpotUserSeconds);
}

void SlotPlayScene::schedulePoolTimers() {
    schedule([this](float dt) { updateJackpot(dt); }, "updateJackpot", kJackpotPoolSeconds);
    schedule([this](float dt) { updateJackpotCounter(dt); }, "updateJackpotCounter",
             kJackpotCounterSeconds);
}

// The winner fetch always cancels the pool timer before it fires, so each restart fetches
// the pool as well: a jackpot never pays a pool older than one winner period.
void SlotPlayScene::restartPoolTimers() {
    schedulePoolTimers();
    getJackpot();
}

void SlotPlayScene::updateJackpot(float) {
    getJackpot();
}

void SlotPlayScene::getJackpot() {
    ServerRequest::post(
        ServerRequest::gameApiServer() + kPoolPath, machineFields(denomination), kRequestTag,
        [this](HttpResponse* response) { onPoolReply(response); }, true, this);
}

// Turns a reply into the new pool value. A failed reply, or one that parsePool gives no value for,
// sets the pool to 0. Without a counter label on the machine a good reply is dropped and the old
// pool stays.
void SlotPlayScene::onPoolReply(HttpResponse* response) {
    const bool ok = succeeded(response);
    if (ok) ServerRequest::logCompleted(response);
    // The body is read only when the reply succeeded, because the response may be null otherwise.
    const std::optional<int> pool =
        SlotJackpotPool::parsePool(ok, ok ? response->getResponseDataString() : std::string());
    if (!pool) {
        jackpotPool = 0;
        return;
    }
    Node* machine = body();
    if (!machine || !machine->getChildByTag(kTagJackpotLabel)) return;
    // The order of these three steps matters. The shown value is worked out from the old and the
    // new pool, then drawn once while jackpotPool still holds the old one. Only after that does
    // the new pool become what later ticks are given.
    m_jackpotShown = SlotJackpotPool::shownOnArrival(jackpotPool, *pool);
    updateJackpotCounter(0);
    jackpotPool = *pool;
}

void SlotPlayScene::updateJackpotCounter(float) {
    Node* machine = body();
    auto* label =
        machine ? dynamic_cast<Label*>(machine->getChildByTag(kTagJackpotLabel)) : nullptr;
    if (!label) return;
    // Any tick ends the winner display: the winner label goes and the hidden counter comes back.
    // This is why getJackpotUser has to stop the counter timer first.
    machine->removeChildByTag(kTagJackpotWinner);
    label->setVisible(true);
    const CounterTick tick =
        SlotJackpotPool::counterTick(m_jackpotShown, jackpotPool, m_chanceCount, m_feverCount);
    // The shown value is carried over to the next tick, so the counter moves on from where it
    // stood.
    m_jackpotShown = tick.shown;
    label->setString(tick.text);
}

// Stops both pool timers before asking for the winner. They stay stopped until the reply schedules
// restartPoolTimers, while the timer of this method itself keeps running.
void SlotPlayScene::getJackpotUser(float) {
    unschedule("updateJackpot");
    unschedule("updateJackpotCounter");
    ServerRequest::post(
        ServerRequest::gameApiServer() + kWinnerPath, machineFields(denomination), kRequestTag,
        [this](HttpResponse* response) { onWinnerReply(response); }, true, this);
}

void SlotPlayScene::onWinnerReply(HttpResponse* response) {
    // Scheduled before the reply is examined, so a failed reply or a missing label still brings
    // the pool timers back. The restart comes at least 5 s after the request, so at most 115 s
    // remain until the next winner fetch, less than the pool timer's 120 s.
    scheduleOnce([this](float) { restartPoolTimers(); }, kPoolRestartSeconds, "restartPoolTimers");
    const bool ok = succeeded(response);
    if (ok) ServerRequest::logCompleted(response);
    const std::optional<std::string> text = SlotJackpotPool::winnerText(
        ok, m_feverCount, m_chanceCount, ok ? response->getResponseDataString() : std::string(),
        m_texts.get(kTextWinner));
    Node* machine = body();
    Node* pool = machine ? machine->getChildByTag(kTagJackpotLabel) : nullptr;
    if (!text || !pool) return;
    // Clears an earlier winner label first, so that only one node carries the tag.
    machine->removeChildByTag(kTagJackpotWinner);
    Label* winner = SlotParts::gameLabel(*text, kWinnerFontSize, kYellow);
    if (!winner) return;
    winner->setDimensions(pool->getContentSize().width, 0);
    winner->setAlignment(TextHAlignment::CENTER);
    winner->setPosition(pool->getPosition());
    machine->addChild(winner, pool->getLocalZOrder(), kTagJackpotWinner);
    // The counter is hidden and not removed: its position, width and z order place the winner
    // label, and the next tick shows it again.
    pool->setVisible(false);
}
