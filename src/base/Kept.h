#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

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
