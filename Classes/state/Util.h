// The game's state and helpers: static functions only, no instance. Save data in "app.db",
// key-value settings, master-data loaders, server checks, text, number, date, random,
// sprite, music and button helpers.
#pragma once

#include <string>
#include <vector>

class Util {
public:
    Util() = delete;

    // --- Save database and start-up ---------------------------------------------------

    // --- Player status ----------------------------------------------------------------

    // --- Named ints and key-value settings --------------------------------------------

    // --- Club, item and side save tables ----------------------------------------------

    // --- Text, number, random and date helpers ----------------------------------------

    // --- Text tables and highlighted labels -------------------------------------------

    // --- Master-data loaders ----------------------------------------------------------
    // Each call opens the writable copy of "data.db", runs one statement and closes it again.
    // Records come back new, with one reference held by the caller (not autoreleased); a
    // missing file or table gives null, "" or an empty list. Rows numbered 0 are skipped.
    // Random picks shuffle with a generator of their own, seeded from the system's device.
    // The record classes are named with "class" here; each has its own header in state/.
    static class VisitorData* getVisitorData(int level);
    static std::string getWifeTalk(int level);
    static std::vector<class StoryData*> getStoryDataArray(int storyId);
    static std::vector<std::string> getRouletteTalkData();
    static std::vector<class OmakeStoryData*> getOmakeStoryDataArray();
    static class WorkData* getWorkData(int workNo);
    static class WorkData* getWorkDataByLevel(int level);
    static std::vector<class WorkData*> getWorkDataArray();
    static std::vector<class KyabaData*> getKyabaDataArray(int clubLevel);
    static class KyabaData* getKyabaData(int kyabaNo);
    static std::vector<class KyabaGoodsData*> getKyabaGoodsDataArray(int clubLevel);
    static class KyabaGoodsData* getKyabaGoodsData(int goodsNo);
    static std::vector<std::string> getKyabaTalk(int kyabaNo);
    static std::vector<std::string> getKyabaThanks(int kyabaNo, int thanksLevel);
    static class KyabaQuestion* getKyabaQuestion(int kyabaNo);
    static class ItemData* getItemData(int itemNo);
    // Kind 1: items numbered below 100; any other kind: those above 100.
    static std::vector<class ItemData*> getItemDataArray(int kind);
    // Horse-race tables (no scene uses them); the run list lives in "app.db".
    static std::vector<class HorseData*> getHorseDataArray(int raceNo);
    static class HorseData* getHorseData(int horseNo);
    static float getKeibaRate(int horseLevel);
    static void setRunHorse(int raceNo, std::vector<int> horseNos);
    static std::vector<int> getRunHorse(int raceNo);
    static void clearRunHorse(int raceNo);


    // --- Server clock and resume checks -----------------------------------------------

    // --- Cross-promotion and pre-registration checks ----------------------------------

    // --- Sprite, music and button helpers ---------------------------------------------
};
