// The texts of one table file: int key to UTF-8 text (line breaks already in place).
// Each scene keeps its own copy; a key the table lacks reads as the empty text and is
// reported missing.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

class TextTable {
public:
    using Map = std::map<int, std::string>;

    // name: the table's file name, for reports of missing keys.
    explicit TextTable(std::string name = {}) : name_(std::move(name)) {}

    // The text of a key; an absent key is added with the empty text.
    std::string& operator[](int key);
    // The text of a key without adding it; empty when absent.
    std::string get(int key) const;
    void set(int key, std::string text) { texts_[key] = std::move(text); }
    bool contains(int key) const { return texts_.count(key) > 0; }
    size_t size() const { return texts_.size(); }
    bool empty() const { return texts_.empty(); }
    Map::const_iterator begin() const { return texts_.begin(); }
    Map::const_iterator end() const { return texts_.end(); }

private:
    void reportMissing(int key) const;

    std::string name_;  // table file name, may be empty
    Map texts_;         // key -> text
};
