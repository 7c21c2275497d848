// The stand-in server's state in SQLite: players, apology gifts and their acknowledgements,
// club gifts by day (yesterday's number ones, gifts and rankings are read from them), signed
// uploads received, jackpot pools, and the cross-promotion lists. Prepared statements with
// bound parameters only. One connection behind one mutex: the HTTP threads share it.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace standin {

struct OwabiGift {
    int owabiNo = 0;      // the gift's number
    std::string title;    // popup title
    std::string message;  // popup text
    int addpoint = 0;     // gold wings
};

struct KyabaNo1 {
    int level = 0;      // club level
    int girlNo = 0;     // hostess number
    int64_t money = 0;  // her total of gifts that day, yen
};

struct KyabaGiven {
    int level = 0;   // club level
    int girlNo = 0;  // hostess number
};

struct RankingEntry {
    int uno = 0;        // giver's user number
    std::string name;   // giver's name (empty for an unknown player)
    int64_t money = 0;  // giver's total for the hostess, yen
};

struct PromoApp {
    std::string appId;        // id on the cross-promotion server
    std::string urlscheme;    // URL scheme of the app
    std::string packagename;  // Android package name
    std::string storeId;      // store id
};

struct AdPriority {
    int priority = 0;  // order, 1 first
    int adno = 0;      // ad network
    int typeno = 0;    // ad type
    int os = 0;        // platform, 2 Android
};

struct YoyakuEntry {
    int res = 0;            // gold wings of the pre-registration reward
    bool answered = false;  // already answered once
};

class ServerStore {
public:
    ServerStore() = default;
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    // Opens (or creates) the database and its tables, with the default lists on first use.
    bool open(const std::string& path, std::string* error = nullptr);
    void close();
    // Empties every table and puts the default lists back.
    void reset();

    // Players. createUser gives the new positive user number, 0 on failure.
    int createUser(const std::string& uuid, const std::string& name, const std::string& os);
    bool renameUser(int uno, const std::string& name);
    std::optional<std::string> userName(int uno);

    // Apology gifts; uno 0 offers a gift to every player.
    int addOwabi(int uno, const std::string& title, const std::string& message, int addpoint);
    std::vector<OwabiGift> openOwabi(int uno);
    // False when the gift is not offered to the player (unknown or already acknowledged).
    bool acknowledgeOwabi(int uno, int owabiNo);

    // Club gifts, by day (yyyymmdd).
    void addKyabaGift(int day, int uno, int level, int girlNo, int64_t score);
    std::vector<KyabaNo1> kyabaNo1(int day);
    std::vector<KyabaGiven> kyabaGiven(int day, int uno);
    // Every giver of the hostess that day, highest total first.
    std::vector<RankingEntry> kyabaRanking(int day, int level, int girlNo);

    // Accepted signed uploads, kept as received.
    void addUpload(const std::string& path, int uno, const std::string& body);
    int uploadCount(const std::string& path);

    // Jackpot pools by machine stake (100, 1,000, 5,000, 10,000, 50,000 yen), each seeded with
    // a multiple of its stake and capped below the int range; nullopt for another stake.
    std::optional<int64_t> jackpotPool(int sno);
    bool setJackpotPool(int sno, int64_t pool);
    bool addToJackpotPool(int sno, int64_t amount);
    // Pays the pool out: records the winner, seeds the pool again and gives the amount won
    // (nullopt for an unknown stake).
    std::optional<int64_t> claimJackpot(int sno, const std::string& winner);
    std::string jackpotWinner(int sno);

    // Cross-promotion lists.
    std::vector<PromoApp> promoApps();
    void addPromoApp(const PromoApp& app);
    std::vector<AdPriority> adPriorities();
    void setYoyaku(const std::string& uid, int res);
    // The entry as it was, and marks it answered; nullopt for an unknown identifier.
    std::optional<YoyakuEntry> claimYoyaku(const std::string& uid);

private:
    // Caller holds the lock.
    void insertPromoApp(const PromoApp& app);
    bool execLocked(const char* sql);
    void insertDefaultsLocked();

    std::mutex mutex_;
    sqlite3* db_ = nullptr;  // open connection, null when closed
};

}  // namespace standin
