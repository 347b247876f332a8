#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "config/TableError.h"

namespace config {

/// The shape of most derived tables: a map, ordered by key, that is read like a table.
template <class Key, class Value>
class Index {
    using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, const Key&>;

public:
    /// Null when the key is missing.
    const Value* find(KeyView key) const {
        const auto found = entries_.find(key);
        return found == entries_.end() ? nullptr : &found->second;
    }

    const Value& at(KeyView key) const {
        if (const Value* value = find(key)) return *value;
        throw TableError("a derived table lacks a key that it has to have");
    }

    /// For an index of lists or of indexes: an empty one when the key is missing.
    const Value& operator[](KeyView key) const requires requires(const Value& value) { value.empty(); }
    {
        static const Value none{};
        const Value* value = find(key);
        return value ? *value : none;
    }

    bool contains(KeyView key) const { return entries_.contains(key); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // For builders.
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    void put(const Key& key, Value value) { entries_.insert_or_assign(key, std::move(value)); }
    /// The key's value, made empty if it is missing.
    Value& slot(const Key& key) { return entries_[key]; }

private:
    std::map<Key, Value, std::less<>> entries_;
};

template <class Key, class Value>
using Groups = Index<Key, std::vector<Value>>;

template <class OuterKey, class InnerKey, class Value>
using NestedIndex = Index<OuterKey, Index<InnerKey, Value>>;

}  // namespace config
