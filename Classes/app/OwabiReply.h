// The apology-gift reply of the game server: "-999" (maintenance) or a JSON array whose
// first element, an object of four strings, is the gift. Anything else is no gift.
#pragma once

#include <string>

struct OwabiReply {
    enum class Kind { None, Maintenance, Gift };

    Kind kind = Kind::None;
    int owabiNo = 0;      // the gift's number ("owabi_no")
    int addpoint = 0;     // gold wings ("addpoint"); 0 when negative or without a leading number
    std::string title;    // popup title
    std::string message;  // popup message

    static OwabiReply parse(const std::string& body);
};
