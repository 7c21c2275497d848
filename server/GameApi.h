// The game's API server: registration and name change, server time, apology gifts, the club's
// yesterday data and rankings, the signed uploads (history, club gifts, slot stakes, jackpot
// claim) and the jackpot pools. Replies are plain text numbers or JSON objects whose values
// are JSON strings, as the game's reply handlers read them. Signed uploads with a missing or
// wrong "sid" are refused with "-1" and not stored.
#pragma once

#include <string>

#include "server/FormBody.h"
#include "server/Reply.h"
#include "server/ServerStore.h"
#include "server/Signature.h"

namespace standin {

class GameApi {
public:
    GameApi(ServerStore& store, Signature signature)
        : store_(store), signature_(std::move(signature)) {}

    // path as "api/create_user.php"; rawBody is stored with accepted uploads.
    Reply handle(const std::string& path, const FormBody& form, const std::string& rawBody);

    // Today and yesterday as yyyymmdd on the server's clock.
    static int dayNumber(int offsetDays);

private:
    Reply createUser(const FormBody& form);
    Reply changeUser(const FormBody& form);
    Reply getTime();
    Reply getOwabi(const FormBody& form);
    Reply retOwabi(const FormBody& form);
    Reply yesterdayNo1();
    Reply yesterdayInfo(const FormBody& form);
    Reply ranking(const FormBody& form);
    Reply historyUpload(const FormBody& form, const std::string& rawBody);
    Reply kyabaMoneyUpload(const FormBody& form, const std::string& rawBody);
    Reply slotMoneyUpload(const FormBody& form, const std::string& rawBody);
    Reply jackpotCheck(const FormBody& form, const std::string& rawBody);
    Reply getJackpot(const FormBody& form);
    Reply getJackpotUser(const FormBody& form);
    Reply storePage();

    // The signature and the listed int fields; logs why an upload is refused.
    bool acceptUpload(const std::string& path, const FormBody& form,
                      std::initializer_list<const char*> intFields);

    ServerStore& store_;
    Signature signature_;
};

}  // namespace standin
