// A lottery ticket as the ticket readers list it: its number and its draw status.
#pragma once

class KujiInfo {
public:
    KujiInfo(int kujiNo, int status);

    int kujiNo;  // ticket number
    int status;  // 0 waiting for its draw
};
