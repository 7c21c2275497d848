// The key-value changes made inside a save group, committed with the group: each one is
// held back from the key-value file and written as a row of "keyvalue_journal" in "app.db"
// in the group's own transaction, and reads inside the group answer with it. Once the group
// is committed the changes are written through to the key-value file in one transaction; a
// rolled-back group drops them. A start replays the rows a killed run left before anything
// reads the store, then clears them (a change is absolute: replaying it twice is harmless).
// Rows stay after their write-through, each holding its key's current value, until one of
// their keys is changed outside a group: then they are cleared first, so that a replay never
// undoes a later change. A flush asked inside a group follows its write-through. Outside a
// group the store writes its file as before.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/platform/KeyValueStore.h"

class KeyValueJournal final : public engine::KeyValueStore::Hold {
public:
    using Change = engine::KeyValueStore::Change;

    static KeyValueJournal& instance();

    static constexpr const char* kTable = "keyvalue_journal";
    static constexpr const char* kSchema =
        "CREATE TABLE IF NOT EXISTS keyvalue_journal (key text not null primary key, value blob, "
        "type integer not null) WITHOUT ROWID";

    // The start: writes through what a killed run left, clears it and holds from now on.
    void replay();
    // Takes the store's changes from now on.
    void hold();
    // The outermost group's end.
    void groupCommitted();
    void groupRolledBack();

    bool takeChange(const std::string& key, const Change& change) override;
    const Change* heldChange(const std::string& key) override;
    bool takeFlush() override;

private:
    KeyValueJournal() = default;
    void clearRows();

    std::map<std::string, Change, std::less<>> held_;  // the open group's changes, by key
    std::set<std::string, std::less<>> journaled_;     // keys of the rows in the table
    bool flushAsked_ = false;  // the open group asked for a flush of the store
};
