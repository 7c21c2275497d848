/*
 * Takes the player's state from Util when the form is built and posts it signed. Only the amount
 * and the outcome are passed in, so the repayment must be stored before send runs, or the old
 * state goes up.
 */
#include "repayment/HistoryUpload.h"

#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "repayment/HensaiResultType.h"
#include "state/SignedUpload.h"
#include "state/Util.h"

using namespace engine;

engine::FormBody HistoryUpload::fields(int paidAmount, int resultType) {
    const int uno = Util::getUserNo();
    const int money = Util::getMoney();
    const int level = Util::getLevel();
    const int debt = Util::getSyakin();
    const int clears = Util::getClearCount();
    const int wings = Util::getGoldWing();
    FormBody form;
    // ih is 1 for money, help and wings alike; kNotPaid alone gives 0.
    form.add("uno", uno)
        .add("m", money)
        .add("l", level)
        .add("h", paidAmount)
        .add("s", debt)
        .add("cl", clears)
        .add("g", wings)
        .add("ih", resultType != HensaiResultType::kNotPaid ? 1 : 0);
    return form;
}

void HistoryUpload::send(int paidAmount, int resultType) {
    SignedUpload::post(kPath, fields(paidAmount, resultType), kTag, [](HttpResponse* response) {
        if (!response || !response->isSucceed()) return;
        if (response->getResponseDataString() != kAccepted) logDebug("history upload not accepted");
    });
}
