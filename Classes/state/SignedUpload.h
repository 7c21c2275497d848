// A signed upload to the game server: the form fields in their order, then "sid", the
// digest (through the Java part) of the "uploadSalt" setting followed by every field's
// value, back to back. An empty digest is sent as an empty "sid", which the server refuses.
// Neither the salt nor the signed text is logged. Cookies are on, as for every upload.
#pragma once

#include <string>

#include "engine/net/FormBody.h"
#include "state/ServerRequest.h"

class SignedUpload {
public:
    SignedUpload() = delete;

    // Posts gameApiServer + path with the fields (in the order added) and "sid" last.
    static void post(const std::string& path, engine::FormBody fields, const std::string& tag,
                     ServerRequest::Handler handler, engine::Ref* owner = nullptr);
    // The fields followed by their "sid".
    static engine::FormBody sign(engine::FormBody fields);
};
