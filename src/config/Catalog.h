#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Singleton.h"
#include "config/Row.h"
#include "config/Sheet.h"

namespace config {

/// A sheet with its columns matched to the fields that the client was compiled with.
struct LoadedTable {
    const Schema* schema = nullptr;
    std::shared_ptr<const Sheet> sheet;
    std::vector<std::optional<uint32_t>> columnOfField;
    std::string agent;
};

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

    /// The result of `build`, which runs on the first call only.
    const void* derived(std::shared_ptr<const void> (*build)());

    std::string agentName;

    /// A derived table, with the tables that went into it.
    struct Derived {
        std::shared_ptr<const void> value;
        std::vector<std::shared_ptr<const LoadedTable>> inputs;
        std::string agent;
    };

private:
    using Inputs = std::vector<std::shared_ptr<const LoadedTable>>;

    std::shared_ptr<const LoadedTable> match(const Schema& schema, std::shared_ptr<const Sheet> sheet) const;
    bool stillHolds(const Derived& derived);
    void note(const Inputs& inputs);

    std::unordered_map<const Schema*, std::shared_ptr<const LoadedTable>> tables_;
    std::unordered_map<std::shared_ptr<const void> (*)(), std::shared_ptr<const Derived>> derived_;
    /// The inputs of the derived tables being built, the innermost last.
    std::vector<Inputs*> building_;
};

}  // namespace config
