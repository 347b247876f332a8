#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Singleton.h"
#include "config/Row.h"
#include "config/Sheet.h"

namespace config {

/// A sheet with its columns matched to the fields that the client was compiled with. Rows and derived tables keep the
/// table, never its sheet, so that a sheet that nobody has read for long can be let go (`Catalog::letGoUnread`) and
/// read again from its file when next read, row for row the same.
class LoadedTable {
public:
    /// `file` is where the sheet was read from; rows that a test substituted have none, and are never let go.
    LoadedTable(const Schema& schema, std::shared_ptr<const Sheet> sheet, std::optional<Sheet::File> file,
                std::string agent);

    /// The sheet, read again if it was let go. Counts the table as read.
    const Sheet& sheet() const {
        read_ = true;
        return sheet_ ? *sheet_ : readAgain();
    }
    /// The column of the schema's field with this index, in the sheet that `sheet()` gave last.
    std::optional<uint32_t> columnOfField(size_t field) const { return columnOfField_[field]; }

    const Schema& schema() const { return *schema_; }
    const std::optional<Sheet::File>& file() const { return file_; }
    /// The channel that was known when the table was first read.
    const std::string& agent() const { return agent_; }

    /// What the sheet takes of the heap while it is held; 0 once it was let go.
    size_t heldBytes() const { return sheet_ ? sheet_->heapBytes() : 0; }
    /// When it was last read, to within the calls: a table read since the call before counts as read `nowMs`. A clock
    /// that started again (a new run's) counts it as read then too.
    int64_t lastRead(int64_t nowMs) const {
        if (std::exchange(read_, false) || lastRead_ > nowMs) lastRead_ = nowMs;
        return lastRead_;
    }
    void letGo() const { sheet_.reset(); }

private:
    const Sheet& readAgain() const;
    void matchColumns() const;

    const Schema* schema_;
    std::string agent_;
    mutable std::optional<Sheet::File> file_;
    mutable std::shared_ptr<const Sheet> sheet_;
    mutable std::vector<std::optional<uint32_t>> columnOfField_;
    mutable bool read_ = true;
    mutable int64_t lastRead_ = 0;
};

/// How long a table may go unread before its sheet counts as unread, and how much of the heap the unread sheets may
/// take together: beyond it, those read longest ago are let go. Play reads the tables of what it shows again and again
/// (the items' and the monsters' every few seconds); kept for the process, the sheets of every panel ever opened would
/// stay until the install's 514 (7.9 MB) were all in the heap.
constexpr int64_t UNREAD_AFTER_MS = 300'000;
constexpr size_t UNREAD_SHEETS_BOUND = 256 * 1024;

/// Owns the tables and derived tables of a run. Features reach it only through `gameconfig`.
///
/// What it reads from the shipped files outlives it, for the next run in the same process: a table whose file and
/// agent are unchanged is the same `LoadedTable`, and a derived table is built again only when one of the tables that
/// it was built from (a substituted one, say) or the agent differs.
class Catalog : public Singleton<Catalog> {
public:
    const LoadedTable& table(const Schema& schema);

    /// Later reads see `sheet`, and derived tables are built anew. Views that were handed out stay valid.
    void replace(const Schema& schema, std::shared_ptr<const Sheet> sheet);

    /// The result of `build`, which runs on the first call only, or again once it was let go. `shared`: one that is
    /// handed out held (`config::Shared`), and let go when nobody holds it or has asked for it for long.
    const std::shared_ptr<const void>& derived(std::shared_ptr<const void> (*build)(), bool shared = false);

    /// Lets go the sheets of the tables that were not read in the last `UNREAD_AFTER_MS`, those read longest ago
    /// first, until the unread ones take no more than `UNREAD_SHEETS_BOUND`; and the shared derived tables that
    /// nobody holds and nobody has asked for in as long. Called between frames only: a cell or sheet taken from a
    /// table is never held across.
    void letGoUnread(int64_t nowMs);

    std::string agentName;

    /// A derived table, with the tables that went into it.
    struct Derived {
        std::shared_ptr<const void> value;
        std::vector<std::shared_ptr<const LoadedTable>> inputs;
        std::string agent;
        /// Handed out held, and let go when unused.
        bool shared = false;
        /// Asked for since `letGoUnread` last looked; when it was last asked for, as the tables count their reads.
        mutable bool asked = true;
        mutable int64_t askedMs = 0;
    };

private:
    using Inputs = std::vector<std::shared_ptr<const LoadedTable>>;

    std::shared_ptr<const LoadedTable> match(const Schema& schema, std::shared_ptr<const Sheet> sheet,
                                             std::optional<Sheet::File> file = std::nullopt) const;
    bool stillHolds(const Derived& derived);
    void note(const Inputs& inputs);
    /// Lets go the shared derived tables that nobody holds and nobody has asked for since `UNREAD_AFTER_MS` ago.
    void letGoUnused(int64_t nowMs);

    std::unordered_map<const Schema*, std::shared_ptr<const LoadedTable>> tables_;
    std::unordered_map<std::shared_ptr<const void> (*)(), std::shared_ptr<const Derived>> derived_;
    /// The inputs of the derived tables being built, the innermost last.
    std::vector<Inputs*> building_;
};

}  // namespace config
