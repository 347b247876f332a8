#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Clock.h"

namespace kept {

/// What the registry holds of each kept value, in a list through the values themselves, so that enrolling one
/// allocates nothing.
struct Enrolled {
    void (*forget)(Enrolled&);
    void (*mark)(Enrolled&);
    void (*trim)(Enrolled&);
    Enrolled* next = nullptr;
};

void enrol(Enrolled& value);
/// Takes a value that ends out of the registry, so that no later `mark` or `forgetSinceMark` reaches it.
void leave(Enrolled& value);
/// Marks what the kept values hold now as what `forgetSinceMark` leaves: a forked child marks its parent's copies as it
/// starts, and keeps them when it ends.
void mark();
/// Forgets what each kept value gained since the mark, and the values made since, so that what the process made since
/// is freed while what it held then stays as it was.
void forgetSinceMark();

}  // namespace kept

/// A value that outlives the singletons, for the next run in the same process (what was read from the shipped files,
/// say), made on first use: `static Kept<std::map<...>> cache;`. A map or unordered map, whose entries `kept::mark`
/// can tell apart. Main thread only.
template <class T>
class Kept : kept::Enrolled {
public:
    Kept() : kept::Enrolled{&forgetValue, &markValue, &trimValue} {}
    /// Enrolled while it holds a value; one that ends before the process (in a test, say) leaves the registry.
    ~Kept() {
        if (value_) kept::leave(*this);
    }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;

    T& operator*();
    T* operator->() { return &**this; }

private:
    static void forgetValue(kept::Enrolled& self) { static_cast<Kept&>(self).value_.reset(); }
    /// The entries by their addresses, which a node-based map keeps as it grows.
    static void markValue(kept::Enrolled& self) {
        Kept& kept = static_cast<Kept&>(self);
        kept.marked_.clear();
        kept.marked_.reserve(kept.value_->size());
        for (const auto& entry : *kept.value_) kept.marked_.push_back(&entry);
        std::ranges::sort(kept.marked_, std::less{});
    }
    static void trimValue(kept::Enrolled& self) {
        Kept& kept = static_cast<Kept&>(self);
        std::erase_if(*kept.value_, [&](const auto& entry) {
            return !std::ranges::binary_search(kept.marked_, static_cast<const void*>(&entry), std::less{});
        });
        std::vector<const void*>().swap(kept.marked_);
    }

    std::unique_ptr<T> value_;
    std::vector<const void*> marked_;
};

template <class T>
T& Kept<T>::operator*() {
    if (!value_) {
        value_ = std::make_unique<T>();
        kept::enrol(*this);
    }
    return *value_;
}

/// What was made of a file in an earlier run of the process, kept by the file's path for as long as the file's version
/// (its time and size, or its text's length and digest) stays the same: `static KeptReadings<Version, Made> readings;`.
/// What is made must never change once made, so that no run can see another through it. Main thread only.
template <class Version, class Made>
class KeptReadings {
public:
    /// What was made of the file at this version, or else what `make()` makes now, kept. Where `make` throws, nothing
    /// is kept.
    template <class Make>
    const Made& get(const std::filesystem::path& file, const Version& version, Make&& make) {
        auto found = readings_->find(file);
        if (found != readings_->end() && found->second.version == version) return found->second.made;
        Made made = make();
        return ((*readings_)[file] = {version, std::move(made)}).made;
    }

private:
    struct Reading {
        Version version;
        Made made;
    };
    Kept<std::map<std::filesystem::path, Reading>> readings_;
};

/// What was made of a file, kept by the file's path as `KeptReadings` keeps it, and shared: of the readings that nobody
/// else holds now, those wanted least lately are let go once together they take more than a bound, and those not
/// wanted for `UNWANTED_MS` whatever they take, to be made again when next wanted. So what the process holds of its
/// install is what is in use and at most that bound beside it, however long it runs, and beside it only what the last
/// minutes wanted: `static SharedReadings<Version, Atlas> atlases(BOUND, &bytesOf);`. What is made must never change
/// once made. Main thread only.
template <class Version, class T>
class SharedReadings {
public:
    using Bytes = size_t (*)(const T&);
    /// Three minutes: else the bound, a few panels' worth, fills over an hour with readings of panels opened once.
    static constexpr int64_t UNWANTED_MS = 3 * 60 * 1000;

    SharedReadings(size_t unheldBound, Bytes bytesOf) : unheldBound_(unheldBound), bytesOf_(bytesOf) {}

    /// What was made of the file at this version, or else what `make()` makes now, kept. Where `make` throws, nothing
    /// is kept.
    template <class Make>
    std::shared_ptr<const T> get(const std::filesystem::path& file, const Version& version, Make&& make) {
        auto found = readings_->find(file.native());
        if (found != readings_->end() && found->second.version == version) {
            found->second.wanted = ++clock_;
            found->second.wantedMs = Clock::ticksMs();
            return found->second.made;
        }
        std::shared_ptr<const T> made = make();
        const size_t bytes = made ? bytesOf_(*made) : 0;
        const auto kept =
            readings_->insert_or_assign(file.native(), Reading{version, made, bytes, ++clock_, Clock::ticksMs()}).first;
        letGoUnheld(kept);
        return made;
    }

    /// Counts the reading of the file as wanted now, as `get` does, for a reader that kept it from an earlier `get`:
    /// so that what is let go first is what was used longest ago.
    void want(std::string_view file) {
        if (const auto found = readings_->find(file); found != readings_->end()) {
            found->second.wanted = ++clock_;
            found->second.wantedMs = Clock::ticksMs();
        }
    }

    /// What the readings that nobody else holds take, as their `bytesOf` counts it.
    size_t unheldBytes() {
        size_t bytes = 0;
        for (const auto& [file, reading] : *readings_) bytes += reading.made.use_count() == 1 ? reading.bytes : 0;
        return bytes;
    }

private:
    struct Reading {
        Version version;
        std::shared_ptr<const T> made;
        size_t bytes = 0;
        uint64_t wanted = 0;   ///< when it was last given out
        int64_t wantedMs = 0;  ///< the same, on the clock
    };
    /// By the file's path as a text: a `std::filesystem::path` keeps each of its parts apart besides, some 600 bytes
    /// for a path of ten parts, which the readings of small files (an effect's atlas of a kilobyte) would nearly
    /// double.
    using Readings = std::map<std::string, Reading, std::less<>>;

    /// Lets the unheld readings go, those wanted longest ago first, until they take no more than the bound and none of
    /// them was wanted more than `UNWANTED_MS` ago. Only a new reading adds to what is held, so this runs after each.
    /// The new one, which its caller may let go at once, is counted among them and kept.
    void letGoUnheld(typename Readings::iterator newest) {
        std::vector<typename Readings::iterator> unheld;
        size_t bytes = newest->second.bytes;
        const int64_t now = Clock::ticksMs();
        bool stale = false;
        for (auto reading = readings_->begin(); reading != readings_->end(); ++reading) {
            if (reading == newest || reading->second.made.use_count() > 1) continue;
            unheld.push_back(reading);
            bytes += reading->second.bytes;
            stale = stale || now - reading->second.wantedMs > UNWANTED_MS;
        }
        if (bytes <= unheldBound_ && !stale) return;
        std::ranges::sort(unheld, {}, [](const auto& reading) { return reading->second.wanted; });
        for (const auto& reading : unheld) {
            if (bytes <= unheldBound_ && now - reading->second.wantedMs <= UNWANTED_MS) break;
            bytes -= reading->second.bytes;
            readings_->erase(reading);
        }
    }

    size_t unheldBound_;
    Bytes bytesOf_;
    uint64_t clock_ = 0;
    Kept<Readings> readings_;
};
