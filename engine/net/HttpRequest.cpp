/*
 * Creates blank requests through createAndInit, for callers to fill before sending.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    return createAndInit<HttpRequest>();
}

}  // namespace engine
