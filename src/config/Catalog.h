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
    std::shared_ptr<const Sheet> sheet;
    std::vector<std::optional<uint32_t>> columnOfField;
    std::string agent;
};

/// Owns the tables and derived tables of a run. Features reach it only through `gameconfig`.
class Catalog : public Singleton<Catalog> {
public:
    const LoadedTable& table(const Schema& schema);

    /// Later reads see `sheet`, and derived tables are built anew. Views that were handed out stay valid.
    void replace(const Schema& schema, std::shared_ptr<const Sheet> sheet);

    /// The result of `build`, which runs on the first call only.
    const void* derived(std::shared_ptr<const void> (*build)());

    std::string agentName;

private:
    const LoadedTable& add(const Schema& schema, std::shared_ptr<const Sheet> sheet);

    std::unordered_map<const Schema*, const LoadedTable*> tables_;
    std::unordered_map<std::shared_ptr<const void> (*)(), const void*> derived_;
    std::vector<std::shared_ptr<const void>> owned_;
};

}  // namespace config
