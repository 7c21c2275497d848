// The command words sent to the app's Java part through the message-box call: the word
// goes as the title, its argument (or "") as the message.
#pragma once

struct PlatformCommand {
    static constexpr const char* ShowSite = "show_site";  // message: the URL
    static constexpr const char* RequestReview = "request_review";
    static constexpr const char* LoadInterstitial = "load_interstitial";
    static constexpr const char* ShowInterstitial = "show_interstitial";
    static constexpr const char* ShowExitDialog = "show_exit_dialog";
    static constexpr const char* ShowAdMovie = "show_ad_movie";
    static constexpr const char* ShowAdView = "show_adview";
    static constexpr const char* HideAdView = "hide_adview";
    static constexpr const char* ShowNativeAdView = "show_native_adview";
    static constexpr const char* HideNativeAdView = "hide_native_adview";
    static constexpr const char* SendTrackingId = "send_tracking_id";  // message: the event id
};
