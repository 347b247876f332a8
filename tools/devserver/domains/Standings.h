#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "devserver/core/Player.h"

namespace devserver {

/// One ranking of a contest: the stand-ins of other servers and every role of this server that takes part (or every
/// guild), by score. The higher score comes first; among equal scores a stand-in comes before a role (a role passes a
/// stand-in only by more), the stand-ins in the order given and the roles the older (the lower id) first, so that the
/// same scores always give the same places, whatever order the roles were found in. A role's own place and score are
/// read from the same list that the others see, and a domain that keeps the ranking it told last learns from
/// `movedSince` whom a change of score moved. `Score` compares with `>` (a number, or a tuple such as dan, level and
/// stars); `Line` is what the domain shows of each contestant beside its score.
template <class Score, class Line = std::monostate>
class Standings {
public:
    struct Entry {
        /// The role's id, the guild's, or the stand-in's own.
        int64_t id = 0;
        /// Null for a stand-in, and for a contestant of this server that is not a role (a guild).
        Player* role = nullptr;
        /// Of this server: a role, or a guild of roles.
        bool ours = false;
        Score score{};
        Line line{};
        /// From 1.
        int place = 0;
    };

    Standings& standIn(int64_t id, Score score, Line line = {}) {
        return add({.id = id, .score = std::move(score), .line = std::move(line)});
    }
    /// A role of the contest; a role given again keeps its first score.
    Standings& role(Player& player, Score score, Line line = {}) {
        if (of(player.id)) return *this;
        return add(
            {.id = player.id, .role = &player, .ours = true, .score = std::move(score), .line = std::move(line)});
    }
    /// A contestant of this server that is not a role, such as a guild, ranked as a role is.
    Standings& ours(int64_t id, Score score, Line line = {}) {
        if (of(id)) return *this;
        return add({.id = id, .ours = true, .score = std::move(score), .line = std::move(line)});
    }

    /// Each of those roles whose value (`valueOf(Player&)`) is above 0, at that value: a ranking of what roles have
    /// counted, where a role that has counted nothing is not ranked.
    template <class ValueOf>
    Standings& rolesAbove0(const std::vector<Player*>& roles, ValueOf valueOf) {
        for (Player* each : roles)
            if (const Score value = valueOf(*each); value > Score{}) role(*each, value);
        return *this;
    }

    const std::vector<Entry>& places() const { return entries_; }
    /// The first `count` places, or all there are.
    std::vector<Entry> first(size_t count) const {
        return {entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(std::min(count, entries_.size()))};
    }
    const Entry* of(int64_t id) const {
        const auto found = std::ranges::find(entries_, id, &Entry::id);
        return found == entries_.end() ? nullptr : &*found;
    }
    const Entry* of(const Player& player) const { return of(player.id); }
    /// The contestant's place, 0 while it is not ranked.
    int placeOf(int64_t id) const {
        const Entry* entry = of(id);
        return entry ? entry->place : 0;
    }
    int placeOf(const Player& player) const { return placeOf(player.id); }

    /// The roles whose place or score is not what `before` told them, those new to the ranking among them: whom a
    /// change of score has to tell.
    std::vector<Player*> movedSince(const Standings& before) const {
        std::vector<Player*> moved;
        for (const Entry& entry : entries_) {
            if (!entry.role) continue;
            const Entry* was = before.of(entry.id);
            if (!was || was->place != entry.place || !(was->score == entry.score)) moved.push_back(entry.role);
        }
        return moved;
    }

private:
    /// Whether `a` stands above `b`.
    bool above(const Entry& a, const Entry& b) const {
        if (a.score > b.score) return true;
        if (b.score > a.score) return false;
        if (a.ours != b.ours) return b.ours;
        // Stand-ins keep the order given, which insertion after their equals keeps; ours go by id.
        return a.ours && a.id < b.id;
    }

    Standings& add(Entry entry) {
        const auto at =
            std::ranges::upper_bound(entries_, entry, [this](const Entry& a, const Entry& b) { return above(a, b); });
        entries_.insert(at, std::move(entry));
        for (int place = 1; Entry & each : entries_) each.place = place++;
        return *this;
    }

    std::vector<Entry> entries_;
};

}  // namespace devserver
