// Admin endpoints under "/admin/" for loopback tests and demos only, served only when the
// server starts with --admin: there is no authentication, so the server must never listen
// beyond 127.0.0.1. They steer the scripted
// replies and the maintenance switch, seed state and return the requests received:
//   maintenance?on=1|0            script?path=api/x.php&body=..&status=..&delay_ms=..&times=..
//   script?path=api/x.php&clear=1 reset                         requests[?clear=1]
//   owabi?uno=&title=&message=&addpoint=   yesterday_gift?uno=&level=&gno=&money=
//   yoyaku?uid=&res=              promo_app?appId=&urlscheme=&packagename=&storeId=
//   jackpot?sno=&pool=
#pragma once

#include <string>

#include "server/FormBody.h"
#include "server/Reply.h"
#include "server/ServerScripts.h"
#include "server/ServerStore.h"

namespace standin {

class AdminApi {
public:
    // Longest scripted delay, milliseconds.
    static constexpr int kMaxDelayMs = 60000;

    AdminApi(ServerStore& store, ServerScripts& scripts) : store_(store), scripts_(scripts) {}

    // path after "admin/"; params from the query string and the body.
    Reply handle(const std::string& path, const FormBody& params);

private:
    Reply script(const FormBody& params);
    Reply requests(const FormBody& params);
    Reply owabi(const FormBody& params);
    Reply yesterdayGift(const FormBody& params);
    Reply yoyaku(const FormBody& params);
    Reply promoApp(const FormBody& params);
    Reply jackpot(const FormBody& params);

    ServerStore& store_;
    ServerScripts& scripts_;
};

}  // namespace standin
