// One HTTP reply of the stand-in server, independent of the HTTP library.
#pragma once

#include <string>

namespace standin {

struct Reply {
    int status = 200;                                       // HTTP status
    std::string body;                                       // reply body
    std::string contentType = "text/plain; charset=utf-8";  // Content-Type header

    static Reply text(std::string body) { return {200, std::move(body)}; }
    static Reply json(std::string body) {
        return {200, std::move(body), "application/json; charset=utf-8"};
    }
    static Reply notFound() { return {404, "not found"}; }
};

}  // namespace standin
