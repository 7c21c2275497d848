/*
 * Signs a form and posts it: sign appends the digest to the fields, and post hands the result to
 * ServerRequest.
 */
#include "state/SignedUpload.h"

#include "engine/base/Settings.h"
#include "platform/AppPlatform.h"

using namespace engine;

namespace {

constexpr const char* kSaltSetting = "uploadSalt";
constexpr const char* kSignatureField = "sid";

}  // namespace

FormBody SignedUpload::sign(FormBody fields) {
    // Taken before the digest is added, so it covers exactly the caller's fields; changing any
    // afterwards would break the match.
    const std::string text = fields.signatureText(Settings::getInstance().getString(kSaltSetting));
    fields.add(kSignatureField, AppPlatform::createSha256(text.c_str()));
    return fields;
}

void SignedUpload::post(const std::string& path, FormBody fields, const std::string& tag,
                        ServerRequest::Handler handler, Ref* owner) {
    ServerRequest::post(ServerRequest::gameApiServer() + path, sign(std::move(fields)), tag,
                        std::move(handler), true, owner);
}
