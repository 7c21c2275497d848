/*
 * Keeps the key-value store in step with the save database when both change in one group. While a
 * group is open, takeChange writes a row and keeps the change in memory, and heldChange answers
 * reads from there. SaveDatabase then calls groupCommitted, which hands the changes to the store,
 * or groupRolledBack, which forgets them. The set of journaled keys mirrors the table's rows, so
 * that a later change outside a group knows whether stale rows must go first.
 */
#include "state/KeyValueJournal.h"

#include <sqlite3.h>

#include "engine/base/Log.h"
#include "state/SaveDatabase.h"
#include "state/SqlAccess.h"

using engine::KeyValueStore;

namespace {

constexpr int kDeletedType = -1;  // the row's key was deleted
// The key is the primary key, so a second change in a group replaces the first: 5 then 7 leaves
// one row holding 7.
constexpr const char* kInsert =
    "INSERT OR REPLACE INTO keyvalue_journal (key, value, type) VALUES (?, ?, ?)";
constexpr const char* kSelect = "SELECT key, value, type FROM keyvalue_journal";
constexpr const char* kClear = "DELETE FROM keyvalue_journal";

SqlAccess::Arg valueOf(const KeyValueStore::Entry& entry) {
    switch (entry.kind) {
        case KeyValueStore::Kind::Bool:
        case KeyValueStore::Kind::Integer:
            return int(entry.integer);  // the store's setters take ints and bools
        case KeyValueStore::Kind::Float:
        case KeyValueStore::Kind::Double:
            return entry.real;
        case KeyValueStore::Kind::String:
            break;
    }
    return entry.text;
}

// The change of a row read by kSelect (rows are written by this file alone).
KeyValueStore::Change changeOf(sqlite3_stmt* row) {
    // The range is tested before the cast; -1, like any type outside it, becomes an empty change,
    // meaning a deletion.
    const int type = SqlAccess::columnInt(row, 2);
    if (type < int(KeyValueStore::Kind::Bool) || type > int(KeyValueStore::Kind::String))
        return std::nullopt;
    KeyValueStore::Entry entry;
    entry.kind = KeyValueStore::Kind(type);
    switch (entry.kind) {
        case KeyValueStore::Kind::Bool:
        case KeyValueStore::Kind::Integer:
            entry.integer = SqlAccess::columnInt(row, 1);
            break;
        case KeyValueStore::Kind::Float:
        case KeyValueStore::Kind::Double:
            entry.real = SqlAccess::columnDouble(row, 1);
            break;
        case KeyValueStore::Kind::String:
            entry.text = SqlAccess::columnText(row, 1);
            break;
    }
    return entry;
}

}  // namespace

KeyValueJournal& KeyValueJournal::instance() {
    static KeyValueJournal journal;
    return journal;
}

void KeyValueJournal::replay() {
    // Held changes and the key set are rebuilt from nothing, since the table is the only record of
    // an earlier run.
    hold();
    held_.clear();
    flushAsked_ = false;
    journaled_.clear();
    KeyValueStore::Changes left;
    SqlAccess::read(SaveDatabase::user(), kSelect, {}, [&](sqlite3_stmt* row) {
        left.emplace_back(SqlAccess::columnText(row, 0), changeOf(row));
        journaled_.insert(left.back().first);
    });
    if (left.empty()) return;
    engine::log("replaying %zu key-value changes of a save group", left.size());
    SaveDatabase::beforeWrite();
    // Rows go only after the store took them; on failure they stay for another start.
    if (KeyValueStore::getInstance()->writeThrough(left)) clearRows();
}

void KeyValueJournal::hold() {
    KeyValueStore::setHold(this);
}

void KeyValueJournal::groupCommitted() {
    const bool flush = flushAsked_;
    flushAsked_ = false;
    if (held_.empty()) return;
    // Copied out and cleared first, so heldChange no longer answers with them during the
    // write-through.
    KeyValueStore::Changes changes(held_.begin(), held_.end());
    held_.clear();
    for (const auto& [key, change] : changes) journaled_.insert(key);
    SaveDatabase::beforeWrite();
    KeyValueStore* store = KeyValueStore::getInstance();
    // Kept in the journal when this fails: the next start writes it through.
    store->writeThrough(changes);
    if (flush) store->flush();
}

void KeyValueJournal::groupRolledBack() {
    held_.clear();
    flushAsked_ = false;
}

bool KeyValueJournal::takeChange(const std::string& key, const Change& change) {
    if (!SaveDatabase::inGroup()) {
        // A replay must not bring back the group's value over this one.
        if (journaled_.count(key)) clearRows();
        SaveDatabase::beforeWrite();
        return false;
    }
    sqlite3* db = SaveDatabase::user();
    if (change)
        SqlAccess::write(db, kInsert, {key, valueOf(*change), int(change->kind)});
    else
        SqlAccess::write(db, kInsert, {key, 0, kDeletedType});
    // Recorded as held even for a deletion, as an empty change.
    held_[key] = change;
    return true;
}

// Null means the group did not touch the key, while a pointer to an empty change means it deleted
// it. The pointer reaches into the held map, so it dies when the group ends.
const KeyValueJournal::Change* KeyValueJournal::heldChange(const std::string& key) {
    if (held_.empty()) return nullptr;
    const auto it = held_.find(key);
    return it == held_.end() ? nullptr : &it->second;
}

bool KeyValueJournal::takeFlush() {
    if (!SaveDatabase::inGroup()) return false;
    flushAsked_ = true;
    return true;
}

void KeyValueJournal::clearRows() {
    // The key set is emptied only when the delete worked, otherwise it would miss rows still
    // there.
    if (SqlAccess::write(SaveDatabase::user(), kClear, {})) journaled_.clear();
}
