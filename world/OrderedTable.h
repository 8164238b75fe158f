// A table that keeps its entries in insertion order (the stage files' order decides look-ups
// that walk a table) and finds a key in constant time. Replacing a value keeps its place.
// A plain value; not thread-safe for writes.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tw::world {

template <class Key, class Value>
class OrderedTable {
public:
    using Entry = std::pair<Key, Value>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // Adds the entry at the end; false (and nothing changed) when the key is already there.
    bool TryAdd(const Key& key, Value value) {
        if (index.contains(key)) {
            return false;
        }
        index.emplace(key, entries.size());
        entries.emplace_back(key, std::move(value));
        return true;
    }
    // Replaces the value in its place, or adds the entry at the end.
    void Set(const Key& key, Value value) {
        if (Value* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        TryAdd(key, std::move(value));
    }
    // Removes the entry; later entries keep their order. False when the key is not there.
    bool Remove(const Key& key) {
        const auto found = index.find(key);
        if (found == index.end()) {
            return false;
        }
        const std::size_t at = found->second;
        index.erase(found);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < entries.size(); ++i) {
            index[entries[i].first] = i;
        }
        return true;
    }
    void Clear() {
        entries.clear();
        index.clear();
    }

    bool Contains(const Key& key) const { return index.contains(key); }
    const Value* Find(const Key& key) const {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
    Value* Find(const Key& key) {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

    // Equal when the same entries stand in the same order.
    friend bool operator==(const OrderedTable& a, const OrderedTable& b) { return a.entries == b.entries; }

private:
    std::vector<Entry> entries;
    std::unordered_map<Key, std::size_t> index;  // key to its place in `entries`
};

}  // namespace tw::world
