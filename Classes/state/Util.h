// The game's state and helpers: static functions only, no instance. Save data in "app.db",
// key-value settings, master-data loaders, server checks, text, number, date, random,
// sprite, music and button helpers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "state/KujiInfo.h"
#include "state/TextFormat.h"
#include "state/TextTable.h"

#include "engine/base/Types.h"

struct sqlite3;
namespace engine {
class Label;
class Sequence;
class Sprite;
}  // namespace engine

class Util {
public:
    Util() = delete;

    // --- Save database and start-up ---------------------------------------------------
    // Opens "app.db" / the writable copy of "data.db"; SQLite's result code. The handle must
    // be closed by the caller, also when the open failed. The game itself keeps one
    // connection to each (SaveDatabase), opened through these.
    static int open_user_db(sqlite3** db);
    static int open_data_db(sqlite3** db);
    // Start-up: save database, resume checks, generator seed, ads, input unlock.
    static void initApp();
    // Replaces the master-data copy, creates the missing save tables, runs app_resume.
    static void init_db();
    // False when the last init_db could not open "app.db" for writing or make its tables.
    static bool isSaveUsable();
    // Runs the writes as one group, all or nothing: true when all of them were kept. A group
    // inside a group joins it. The key-value sets made inside it are kept or dropped with
    // it, so that a kill leaves the group wholly done or wholly undone in both files.
    static bool transaction(const std::function<void()>& writes);
    // Writes the player's one row after registration (replacing any earlier row), then
    // runs app_resume.
    static void initUserStatus(int uno, const std::string& uuid, const std::string& name);
    static void app_resume();
    static void setSendData(bool agreed);
    static bool isSendData();

    // --- Player status ----------------------------------------------------------------
    static int getUserNo();
    // A user number with its starting status written: a row left half-written by an
    // interrupted registration is no player.
    static bool isRegistered();
    static std::string getUserID();  // 1e9 - uno as hex, "0" when unregistered
    static int getClearCount();
    static void setClearCount(int count);  // negative stored as 0
    static int getMoney();
    static void setMoney(int money);  // negative ignored
    static int getGoldWing();
    static void setGoldWing(int wings);
    // Additions in 64 bits held to the int range (clampedSum of state/IntRange.h): every
    // payout, gift, reward and pay goes through these. Money that would fall below 0 stays
    // as it was (setMoney).
    static void addMoney(int delta);
    static void addGoldWing(int delta);
    static int getSyakin();
    static void setSyakin(int debt);
    static int getTotalReturnMoney();
    static void setTotalReturnMoney(int money);
    static int getMissCount();
    static void setMissCount(int count);
    static int getLevel();
    static void setLevel(int level);
    static std::string getUserName();
    static void setUserName(const std::string& name);
    static int getActionCount();
    static void setActionCount(int count);
    static void doAction();  // action count and repayment days each plus one
    static void resetAction();
    static int getRenzokuHensai();
    static void setRenzokuHensai(int count);  // 0 also clears the streak bonus count
    static int getHensaiDays();
    static void setHensaiDays(int days);
    static int getRenzokuHensaiBonusCount();
    static void setRenzokuHensaiBonusCount(int count);
    static bool isClearLevel(int level);
    static bool isClear();
    static void setClearLevel(int level);
    static int getReturnMoneyOfMonth(int level);
    static std::string getLifeLevelName(int level);
    static std::string getCurrentLifeLevelName();
    static bool isSlotFeverDay();
    static void setLife(int life);  // no such column: writes nothing
    static int getLife();           // no such column: 0

    // --- Named ints and key-value settings --------------------------------------------
    static int getUserDefaultInt(const std::string& key);
    static bool isUserDefaultInt(const std::string& key);
    static void setUserDefaultInt(const std::string& key, int value);

    static bool isBGM();
    static void setBGM(bool on);
    static bool isSE();
    static void setSE(bool on);
    static bool isTimeError();
    static void setTimeError(bool error);
    static void setCurrentScene(int sceneId);
    static int getCurrentScene();
    static void setOnlyButton(int buttonId);
    static bool isOnlyButton(int buttonId);
    static void setCurrentUseItemNo(int itemNo);
    static int getCurrentUseItemNo();
    static void clearDataForChangeScene();

    // Timers: whole seconds since the epoch, stored as 32-bit ints.
    static int getCurrentWorkNo();
    static void setCurrentWorkNo(int no);  // non-zero also records the start time
    static void setWorkStartTime();
    static void setWorkEndTime(int seconds);  // now + seconds
    static int getCurrentWorkRemainSec();     // -1 with no shift or no end time
    static void setForceWork(bool on);
    static bool isForceWork();
    static void setForceWorkEndTime(int seconds);  // now + seconds
    static int getForceWorkTimeRemainSec();        // -1 until first started
    static void setPushNotification(bool on);
    static bool isPushNotification();
    static void setSnsPostTime();
    static int getSnsPostRemainTime();
    static void setLastUpdateTime(int secondsAgo);
    static int getLastUpdateTime();
    static int getRemainTime();
    static void setAdMovieLastUpdateTime(int secondsAgo);
    static int getAdMovieLastUpdateTime();
    static int getAdMovieRemainTime();
    static void setOkusanWork();
    static bool isOkusanWork();
    static void setReview(bool reviewed);
    static bool isReview();

    // --- Club, item and side save tables ----------------------------------------------
    static void initKyabaData(int kyaba_no);
    static void setKyabaManzokuRate(int kyaba_no, int rate);
    static void setKyabaManzokuLevel(int kyaba_no, int level);
    static int getKyabaManzokuRate(int kyaba_no);
    static int getKyabaManzokuLevel(int kyaba_no);  // -1 when never met

    static int getLastMistugiDate();
    static void setLastMistugiDate(int date);
    static int getLastMistugiGirlNo();
    static void setLastMistugiGirlNo(int kyaba_no);

    static void setKyabaYesterdayNo1(int level, int kyaba_no, int money, int date, int ranking);
    static void removeKyabaYesterdayNo1();
    static int getKyabaYesterdayNo1(int level);
    static int getDateKyabaYesterdayNo1();
    static void setKyabaYesterdayMitsugiInfo(int date, int level, int kyaba_no);
    static void removeKyabaYesterdatMitsugiInfo();
    static std::vector<int> getKyabaYesterdayMitsugiInfo();

    static int getUserItemNum(int item_no);
    static void setUserItem(int item_no, int num);  // absolute count

    // Lottery tickets and scratch cards.
    static std::map<int, std::vector<int>> getWaitKuji();  // day number -> ticket numbers
    static int getScratchRmainNum();
    static void setKuji(int kuji_no);
    static bool isKuji(int buy_date, int kuji_no);
    static std::map<int, std::vector<KujiInfo>> getAllKuji();                // yyyymm -> tickets
    static std::map<int, std::vector<KujiInfo>> getAllKujiMonth(int month);  // day -> tickets
    static std::map<int, int> getKujiArray(int buy_date);  // ticket number -> status
    static void initKujiStatus(int buy_date, int status);
    static void setKujiStatus(int buy_date, int kuji_no, int status);
    static void setKujiHazure();
    static void clearScratchBuyNum(int date);
    static void setScratchBuyNum(int date, int num);
    static int getScratchBuyNum(int date);
    static void setScratchRemainNum(int num);

    // Ad priorities: {priority, adno} pairs, ascending priority.
    static void clearAdPriority();
    static void setAdPriority(int priority, int adno, int typeno, int os);
    static std::vector<std::pair<int, int>> getAdPriorityArray(int typeno, int os);

    // --- Text, number, random and date helpers ----------------------------------------
    static std::string trim(std::string text);
    static int strlen_utf8(const char* text);
    static void strReplace(std::string& text, const std::string& from, const std::string& to);
    static std::string formatNumber(int amount);
    // The shared generator: default seed until init_rand. seedRand (tests and scripts) fixes
    // every generator the game draws from: this one, and through pickSeed the master-data
    // picks; init_rand then keeps that seed.
    static void init_rand();
    static void seedRand(unsigned int seed);
    // The seed of a master-data pick's own generator: the system's device, or the shared
    // generator's next number once seedRand fixed it.
    static uint32_t pickSeed();
    static int getRand(int min, int max);
    static std::vector<std::string> getOneChara(std::string text);
    static int getDateInteger(int days);  // yyyymmdd of today + days
    static int getSystemCurrentTimeSec();
    static double pastTimeCheck(std::string timeText);  // seconds from that moment to now

    // --- Text tables and highlighted labels -------------------------------------------
    // Colours the letters of the first occurrence of part in the label's text.
    static void changeLabelColor(engine::Label* label, std::string part, const engine::Color3B& color);
    // The highlight of popup texts: blue letters after the text's last "[" and before its
    // last "]"; the brackets keep the label's colour, letters without a glyph are skipped,
    // and nothing changes unless that "]" follows that "[". A label's tint moves into its
    // text colour, so the highlight shows in its own colour whatever the tint.
    static constexpr engine::Color3B kHighlightBlue{0, 0, 255};
    static void colorBracketedPart(engine::Label* label,
                                   const engine::Color3B& color = kHighlightBlue);
    // "text/<name>.csv" from the assets; empty when missing.
    static TextTable getText(std::string name);
    static std::vector<std::string> split(const std::string& text, char delimiter);
    // printf-style formatting of a table text, checked against the arguments; a text
    // whose conversions do not fit the arguments comes back unformatted (and is logged).
    template <typename... Args>
    static std::string formatText(const std::string& format, const Args&... args) {
        return TextFormat::format(format, {TextFormat::Arg(args)...});
    }

    // --- Master-data loaders ----------------------------------------------------------
    // Each call opens the writable copy of "data.db", runs one statement and closes it again.
    // Records come back new, with one reference held by the caller (not autoreleased); a
    // missing file or table gives null, "" or an empty list. Rows numbered 0 are skipped.
    // Random picks shuffle with a generator of their own, seeded with Util::pickSeed.
    // The record classes are named with "class" here; each has its own header in state/.
    static class VisitorData* getVisitorData(int level);
    // Every visitor of that life level, in number order.
    static std::vector<class VisitorData*> getVisitorDataArray(int level);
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
    // The roulette's play counter, the named int "kaiba_play_count".
    static int getKeibaPlayCount();
    static void setKeibaPlayCount(int count);
    // Horse-race tables (no scene uses them); the run list lives in "app.db".
    static std::vector<class HorseData*> getHorseDataArray(int raceNo);
    static class HorseData* getHorseData(int horseNo);
    static float getKeibaRate(int horseLevel);
    static void setRunHorse(int raceNo, std::vector<int> horseNos);
    static std::vector<int> getRunHorse(int raceNo);
    static void clearRunHorse(int raceNo);

    // --- Server clock and resume checks -----------------------------------------------
    // Each sends one request whose reply, on the main thread, only writes save data.
    static void checkServerTime();
    // Refreshes yesterday's club tables when they are older than yesterday (one refresh
    // at a time).
    static void checkKyabaData();
    static void getKyabaYesterdayNo1FromServer();
    static void getKyabaYesterdayMitsugiInfoFromSerer();
    static void getAdPriorityInfo();
    // Play-time upload (no scene calls it).
    static void setPlayStartTime();
    static void setPlayEndTime();
    static int getPlayStartTime();
    static int getPlayEndTime();
    static void sendPlayTime();

    // --- Cross-promotion and pre-registration checks ----------------------------------
    // Asks for the promoted apps, tags newly found installs and marks an earned reward.
    static void checkInstalledApp();
    // Asks about the stored pre-registration identifier, if any.
    static void checkYoyakuInfo();

    // --- Sprite, music and button helpers ---------------------------------------------
    // The sprite shows the whole image file; unknown files leave it unchanged.
    static void replaceSpriteImage(engine::Sprite* sprite, std::string file);
    // The sprite shows a cached frame's texture area (rectangle only).
    static void replaceSpriteImageFromCache(engine::Sprite* sprite, std::string frameName);
    // The sprite shows a cached frame whole (rotation, offset, untrimmed size).
    static void replaceSpriteImageFromCache2(engine::Sprite* sprite, std::string frameName);
    // Switches the looping music only when the name changes; empty stops it.
    static void setBackgroundMusic(std::string file);
    static std::string getCurrentBGM();
    static void loadSpriteFrame(std::vector<std::string> sheets);
    // Empties the texture cache, then drops those sheets' frames.
    static void unloadSpriteFrame(std::vector<std::string> sheets);
    // A new bounce: 0.1 s steps to scale 1.03, 0.97 and 1.0.
    static engine::Sequence* buttonScaleAction();
};
