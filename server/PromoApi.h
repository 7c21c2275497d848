// The cross-promotion server: the list of promoted apps, the pre-registration answer and the
// ad-network priorities. Every call carries the access key "k"; a wrong or missing key (or no
// key configured) is answered with "-1", which the game reads as "nothing".
#pragma once

#include <string>

#include "server/FormBody.h"
#include "server/Reply.h"
#include "server/ServerStore.h"

namespace standin {

class PromoApi {
public:
    // Pre-registration results besides a number of gold wings.
    static constexpr int kYoyakuAlreadyAnswered = -1;
    static constexpr int kYoyakuUnknown = -2;

    PromoApi(ServerStore& store, std::string accessKey)
        : store_(store), accessKey_(std::move(accessKey)) {}

    // path as "getlist.php" (under the promotion base address).
    Reply handle(const std::string& path, const FormBody& form);

private:
    Reply getList();
    Reply yoyakuInfo(const FormBody& form);
    Reply adPriority();

    ServerStore& store_;
    std::string accessKey_;  // from the "promoAccessKey" setting
};

}  // namespace standin
