/*
 * Does nothing: the calls have empty bodies, and no reward video is reported ready.
 */
#include "app/AppPlatform.h"

void AppPlatform::initBannerAd() {}

void AppPlatform::initInterstitialAd() {}

bool AppPlatform::isAdMovie() {
    return false;
}

void AppPlatform::sendGrowthTag(const std::string&, const std::string&) {}
