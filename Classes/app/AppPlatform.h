// Calls from the game into the app's Java part (ads, growth tags, reward videos).
#pragma once

#include <string>

class AppPlatform {
public:
    AppPlatform() = delete;

    static void initBannerAd();
    static void initInterstitialAd();
    // A reward video is loaded and can be shown.
    static bool isAdMovie();
    static void sendGrowthTag(const std::string& key, const std::string& value);
};
