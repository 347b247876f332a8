#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/Singleton.h"

struct sqlite3;

/// The local settings: texts by key that survive a restart. Each write is saved at once and on its own, and each read
/// sees what another client on the same folder wrote last.
/// The file can be read by its owner only, because account names and login tokens are among them.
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

private:
    bool open(const std::string& path);
    void close();
    void save(const char* statement, std::string_view key, std::optional<std::string_view> value);

    sqlite3* database_ = nullptr;
    bool refusedWrite_ = false;
    std::map<std::string, std::string, std::less<>> values_;
};
