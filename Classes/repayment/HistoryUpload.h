// The repayment history upload: the player's state after the repayment day and its
// outcome, one signed form POST to "api/history_upload.php". Nothing reads the reply.
#pragma once

#include "engine/net/FormBody.h"

namespace HistoryUpload {

inline constexpr const char* kPath = "api/history_upload.php";
inline constexpr const char* kTag = "send score";
inline constexpr const char* kAccepted = "1";

// uno, m, l, h, s, cl, g, ih in that order (unsigned: "sid" is added when it is sent).
engine::FormBody fields(int paidAmount, int resultType);
void send(int paidAmount, int resultType);

}  // namespace HistoryUpload
