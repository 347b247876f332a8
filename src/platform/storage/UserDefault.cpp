#include "platform/storage/UserDefault.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <vector>

#include "base/Containers.h"
#include "base/Forking.h"
#include "base/Log.h"
#include "base/Text.h"
#include "platform/Files.h"

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

/// How long a read or write waits for another running client that shares the folder.
constexpr int BUSY_TIMEOUT_MS = 2000;

/// Names its columns, as a newer store may have more.
constexpr char INSERT[] = "INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)";

Statement prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
}

std::string column(const Statement& statement, int index) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement.get(), index));
    return bytes ? std::string(bytes, sqlite3_column_bytes(statement.get(), index)) : std::string();
}

void bind(const Statement& statement, int index, std::string_view bytes) {
    sqlite3_bind_text64(statement.get(), index, bytes.empty() ? "" : bytes.data(), bytes.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

/// The first of "settings.db.damaged", "settings.db.damaged.2" and on that is free, so that no earlier one is lost.
/// The connections that a forked child found open: the parent's, which the child neither uses nor closes, since
/// closing one may fold the parent's write-ahead log into the store beneath it.
std::vector<sqlite3*>& parentsConnections() {
    static std::vector<sqlite3*> connections;
    return connections;
}

std::string setAsideName(const std::string& path) {
    std::string name = path + ".damaged";
    for (int number = 2; std::filesystem::exists(name); ++number) name = fmt::format("{}.damaged.{}", path, number);
    return name;
}

}  // namespace

UserDefault::UserDefault() {
    openStore();
    // The child opens the store again, in its user folder: that is its parent's, unless it was given a copy.
    forking::watch(forks_, {.child = [this] {
                       if (database_) parentsConnections().push_back(std::exchange(database_, nullptr));
                       openStore();
                   }});
}

void UserDefault::openStore() {
    const std::string path = Files::getInstance().writableFolder() / "settings.db";
    if (open(path)) return;
    const int error = sqlite3_errcode(database_);
    logWarning("{}: {}", path, sqlite3_errmsg(database_));
    close();
    if (error == SQLITE_CORRUPT || error == SQLITE_NOTADB || error == SQLITE_ERROR) replaceDamaged(path);
    if (!database_) markUnkept();
}

/// Moves the store aside and starts a new one with what could be read from it.
void UserDefault::replaceDamaged(const std::string& path) {
    const auto salvaged = std::move(values_);
    std::error_code ignored;
    std::filesystem::rename(path, setAsideName(path), ignored);
    for (const char* companion : {"-wal", "-shm"}) std::filesystem::remove(path + companion, ignored);
    if (!open(path)) return close();
    sqlite3_exec(database_, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [key, value] : salvaged) save(INSERT, key, value);
    sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr);
    values_.insert(salvaged.begin(), salvaged.end());
    if (!salvaged.empty()) logWarning("{}: {} settings kept from the damaged store", path, salvaged.size());
}

UserDefault::~UserDefault() {
    close();
}

bool UserDefault::open(const std::string& path) {
    values_.clear();
    if (const int made = ::open(path.c_str(), O_CREAT | O_EXCL | O_CLOEXEC, 0600); made >= 0) ::close(made);
    if (sqlite3_open(path.c_str(), &database_) != SQLITE_OK) return false;
    sqlite3_busy_timeout(database_, BUSY_TIMEOUT_MS);
    // The write-ahead log makes a write survive a killed process without waiting for the disk in the frame loop, and
    // in its normal mode a power cut loses at most the last writes, never the store.
    const char* setUp =
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;";
    if (sqlite3_exec(database_, setUp, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // A damaged page ends a scan: what lies before it is read from the front, what lies after it from the back.
    int step = SQLITE_ERROR;
    for (const char* order : {"ASC", "DESC"}) {
        const Statement rows =
            prepare(database_, fmt::format("SELECT key, value FROM settings ORDER BY key {}", order).c_str());
        while (rows && (step = sqlite3_step(rows.get())) == SQLITE_ROW)
            values_.try_emplace(column(rows, 0), column(rows, 1));
        if (step == SQLITE_DONE) return true;
    }
    return false;
}

void UserDefault::close() {
    sqlite3_close(std::exchange(database_, nullptr));
}

void UserDefault::save(const char* sql, std::string_view key, std::optional<std::string_view> value) {
    if (!database_) return;
    const Statement statement = prepare(database_, sql);
    bind(statement, 1, key);
    if (value) bind(statement, 2, *value);
    if (sqlite3_step(statement.get()) == SQLITE_DONE) return;
    logWarning("setting {} not saved: {}", key, sqlite3_errmsg(database_));
    refusedWrite_ = true;
    markUnkept();
}

void UserDefault::markUnkept() {
    if (!std::exchange(unkept_, true)) becameUnkept_.emit();
}

void UserDefault::whenUnkept(const Owner& owner, std::function<void()> notice) {
    UserDefault& store = getInstance();
    if (store.unkept_) return notice();
    auto told = std::make_shared<bool>(false);
    store.becameUnkept_.connect(owner, [notice = std::move(notice), told] {
        if (!std::exchange(*told, true)) notice();
    });
}

UserDefault::Batch::Batch() {
    sqlite3* database = getInstance().database_;
    // Within another batch, its writes go with that one's.
    if (!database || !sqlite3_get_autocommit(database)) return;
    began_ = sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

UserDefault::Batch::~Batch() {
    UserDefault& store = getInstance();
    if (!began_ || !store.database_) return;
    if (sqlite3_exec(store.database_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    // Refused (another client holding the store past the wait): what was written is kept for this run only.
    logWarning("settings not saved: {}", sqlite3_errmsg(store.database_));
    sqlite3_exec(store.database_, "ROLLBACK", nullptr, nullptr, nullptr);
    store.refusedWrite_ = true;
    store.markUnkept();
}

std::optional<std::string> UserDefault::find(std::string_view key) {
    UserDefault& store = getInstance();
    // Another client on the same folder may have written since: the store, not the copy, has the last word, unless
    // it has refused a write of this one's.
    if (const Statement row = store.database_ && !store.refusedWrite_
                                  ? prepare(store.database_, "SELECT value FROM settings WHERE key = ?")
                                  : Statement(nullptr, sqlite3_finalize)) {
        bind(row, 1, key);
        const int step = sqlite3_step(row.get());
        if (step == SQLITE_DONE) store.values_.erase(std::string(key));
        if (step == SQLITE_ROW) store.values_.insert_or_assign(std::string(key), column(row, 0));
    }
    const std::string* value = findIn(store.values_, key);
    return value ? std::optional(*value) : std::nullopt;
}

std::string UserDefault::getString(std::string_view key, std::string_view fallback) {
    return find(key).value_or(std::string(fallback));
}

int64_t UserDefault::getInt(std::string_view key, int64_t fallback) {
    return text::toInt(getString(key)).value_or(fallback);
}

bool UserDefault::getBool(std::string_view key, bool fallback) {
    const auto value = find(key);
    return value ? *value == "true" : fallback;
}

void UserDefault::setString(std::string_view key, std::string_view value) {
    if (find(key) == value) return;
    getInstance().save(INSERT, key, value);
    getInstance().values_[std::string(key)] = value;
}

void UserDefault::setInt(std::string_view key, int64_t value) {
    setString(key, text::number(value));
}

void UserDefault::setBool(std::string_view key, bool value) {
    setString(key, value ? "true" : "false");
}

void UserDefault::remove(std::string_view key) {
    getInstance().save("DELETE FROM settings WHERE key = ?", key, std::nullopt);
    getInstance().values_.erase(std::string(key));
}
