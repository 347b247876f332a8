#pragma once

#include <string>
#include <vector>

inline constexpr char SEG_STATUS_LOADED[] = "loadDone";
inline constexpr char SEG_STATUS_RESET[] = "000";

/// One of the numbered packages of pictures and sounds that a phone's install may leave for later.
struct ResourcePackage {
    /// Google Play builds have a list of their own besides the main one.
    enum class List { Main, Google };

    /// From 1.
    int number = 1;
    List list = List::Main;

    /// All of this edition, in the order in which they count.
    static std::vector<ResourcePackage> all();

    bool isLoaded() const;
    void setStatus(const char* status) const;
    /// "exclude3" or "google1": the name of its file list and of its archive.
    std::string name() const;
    /// The resources that it holds; none when its list is missing or damaged.
    std::vector<std::string> files() const;

    bool operator==(const ResourcePackage&) const = default;
};
