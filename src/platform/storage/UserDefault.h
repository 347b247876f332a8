#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/Signal.h"
#include "base/Singleton.h"

struct sqlite3;

/// The local settings: texts by key that survive a restart. Each write is saved at once and on its own (or with the
/// others of its `Batch`), and each read sees what another client on the same folder wrote last.
/// The file can be read by its owner only, because account names and login tokens are among them.
/// A damaged store is set aside, and what could still be read from it goes into a new one. A forked child opens the
/// store anew, with a connection of its own.
class UserDefault : public Singleton<UserDefault> {
public:
    UserDefault();
    ~UserDefault();

    static std::optional<std::string> find(std::string_view key);
    static std::string getString(std::string_view key, std::string_view fallback = "");
    static int64_t getInt(std::string_view key, int64_t fallback = 0);
    static bool getBool(std::string_view key, bool fallback = false);

    static void setString(std::string_view key, std::string_view value);
    static void setInt(std::string_view key, int64_t value);
    static void setBool(std::string_view key, bool value);
    static void remove(std::string_view key);

    /// Calls `notice` once, as soon as the settings cannot be kept beyond this run: at once, if that is known already.
    static void whenUnkept(const Owner& owner, std::function<void()> notice);

    /// While it lives, the writes go to the store together, as it ends: a hundred settings written at once take one
    /// commit of the store instead of a hundred. Reads see them at once; another client sees them at its end.
    class [[nodiscard]] Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        bool began_ = false;
    };

private:
    void openStore();
    bool open(const std::string& path);
    void close();
    void save(const char* statement, std::string_view key, std::optional<std::string_view> value);
    void replaceDamaged(const std::string& path);
    void markUnkept();

    sqlite3* database_ = nullptr;
    bool refusedWrite_ = false;
    bool unkept_ = false;
    Signal<> becameUnkept_;
    std::map<std::string, std::string, std::less<>> values_;
    Owner forks_;
};
