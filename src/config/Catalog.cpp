#include "config/Catalog.h"

#include <algorithm>

#include "base/Kept.h"
#include "config/Agent.h"

namespace config {
namespace {

/// What the previous runs of the process read from the shipped files. No run can see another's changes through them:
/// a substituted table is never kept, and a derived table is used again only with the very tables it was built from.
std::unordered_map<const Schema*, std::shared_ptr<const LoadedTable>>& shippedTables() {
    static Kept<std::unordered_map<const Schema*, std::shared_ptr<const LoadedTable>>> tables;
    return *tables;
}

std::unordered_map<std::shared_ptr<const void> (*)(), std::shared_ptr<const Catalog::Derived>>& builtTables() {
    static Kept<std::unordered_map<std::shared_ptr<const void> (*)(), std::shared_ptr<const Catalog::Derived>>> tables;
    return *tables;
}

}  // namespace

const std::string& agentName() {
    return Catalog::getInstance().agentName;
}

void setAgentName(std::string name) {
    Catalog::getInstance().agentName = std::move(name);
}

LoadedTable::LoadedTable(const Schema& schema, std::shared_ptr<const Sheet> sheet, std::optional<Sheet::File> file,
                         std::string agent)
    : schema_(&schema), agent_(std::move(agent)), file_(std::move(file)), sheet_(std::move(sheet)) {
    matchColumns();
}

const Sheet& LoadedTable::readAgain() const {
    auto now = Sheet::File::of(schema_->path);
    sheet_ = Sheet::load(schema_->path, now);
    // A file changed since (by an update) is read as it is now, its columns matched again; a row kept from before
    // that lies past its end reads as absent.
    if (now != file_) {
        file_ = std::move(now);
        matchColumns();
    }
    return *sheet_;
}

void LoadedTable::matchColumns() const {
    columnOfField_.clear();
    for (const auto& field : schema_->fields) columnOfField_.push_back(sheet_->findColumn(field.name));
}

const LoadedTable& Catalog::table(const Schema& schema) {
    auto found = tables_.find(&schema);
    if (found == tables_.end()) {
        auto file = Sheet::File::of(schema.path);
        auto& shipped = shippedTables()[&schema];
        if (!shipped || shipped->file() != file || shipped->agent() != agentName) {
            // Read before the file moves into the table: the order of a call's arguments is the compiler's.
            auto sheet = Sheet::load(schema.path, file);
            shipped = match(schema, std::move(sheet), std::move(file));
        }
        found = tables_.emplace(&schema, shipped).first;
    }
    if (!building_.empty()) note({found->second});
    return *found->second;
}

void Catalog::letGoUnread(int64_t nowMs) {
    letGoUnused(nowMs);
    struct Unread {
        int64_t read;
        std::string_view path;  // in the order of their files where they were read at once
        size_t bytes;
        const LoadedTable* table;
    };
    std::vector<Unread> unread;
    size_t bytes = 0;
    for (const auto& [schema, table] : shippedTables()) {
        const int64_t read = table->lastRead(nowMs);
        if (nowMs - read < UNREAD_AFTER_MS || table->heldBytes() == 0) continue;
        unread.push_back({read, schema->path, table->heldBytes(), table.get()});
        bytes += unread.back().bytes;
    }
    if (bytes <= UNREAD_SHEETS_BOUND) return;
    std::ranges::sort(unread, {}, [](const Unread& each) { return std::pair(each.read, each.path); });
    for (const Unread& each : unread) {
        if (bytes <= UNREAD_SHEETS_BOUND) break;
        bytes -= each.bytes;
        each.table->letGo();
    }
}

void Catalog::replace(const Schema& schema, std::shared_ptr<const Sheet> sheet) {
    tables_[&schema] = match(schema, std::move(sheet));
    derived_.clear();
}

std::shared_ptr<const LoadedTable> Catalog::match(const Schema& schema, std::shared_ptr<const Sheet> sheet,
                                                  std::optional<Sheet::File> file) const {
    return std::make_shared<const LoadedTable>(schema, std::move(sheet), std::move(file), agentName);
}

const std::shared_ptr<const void>& Catalog::derived(std::shared_ptr<const void> (*build)(), bool shared) {
    if (const auto found = derived_.find(build); found != derived_.end()) {
        note(found->second->inputs);
        found->second->asked = true;
        return found->second->value;
    }
    std::shared_ptr<const Derived> built = builtTables()[build];
    if (!built || !stillHolds(*built)) {
        auto made = std::make_shared<Derived>();
        made->agent = agentName;
        made->shared = shared;
        building_.push_back(&made->inputs);
        try {
            made->value = build();
        } catch (...) {
            building_.pop_back();
            throw;
        }
        building_.pop_back();
        builtTables()[build] = built = std::move(made);
    }
    derived_[build] = built;
    note(built->inputs);
    built->asked = true;
    return built->value;
}

void Catalog::letGoUnused(int64_t nowMs) {
    std::erase_if(builtTables(), [&](const auto& entry) {
        const Derived& derived = *entry.second;
        if (!derived.shared) return false;
        // A clock that started again (a new run's) counts it as asked for then.
        if (std::exchange(derived.asked, false) || derived.askedMs > nowMs) derived.askedMs = nowMs;
        // The catalogue's own hold on it is the one left: no handle to it is out.
        if (derived.value.use_count() > 1 || nowMs - derived.askedMs < UNREAD_AFTER_MS) return false;
        derived_.erase(entry.first);
        return true;
    });
}

bool Catalog::stillHolds(const Derived& derived) {
    return derived.agent == agentName && std::ranges::all_of(derived.inputs, [this](const auto& input) {
               return &table(input->schema()) == input.get();
           });
}

void Catalog::note(const Inputs& inputs) {
    if (building_.empty()) return;
    Inputs& into = *building_.back();
    for (const auto& input : inputs) {
        if (std::ranges::find(into, input) == into.end()) into.push_back(input);
    }
}

}  // namespace config
