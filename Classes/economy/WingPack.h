// The gold-wing packs of the platform store: product id, wings added and the price shown,
// in the order the pack screen lists them. One table for the screen, the price look-up and
// the purchase callback.
#pragma once

struct WingPack {
    const char* productId;  // the store's product id
    int wings;              // gold wings a purchase adds
    int price;              // yen, as shown
};

inline constexpr WingPack kWingPacks[] = {
    {"tarnix2.wing1", 1, 120},    {"tarnix2.wing5", 5, 480},    {"tarnix2.wing10", 10, 720},
    {"tarnix2.wing30", 30, 1600}, {"tarnix2.wing80", 80, 2800},
};

// The pack of exactly that id (byte for byte), or null.
const WingPack* findWingPack(const char* productId);
// Its wings; 0 for an unknown id.
int wingsOfPack(const char* productId);
