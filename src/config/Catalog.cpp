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

const LoadedTable& Catalog::table(const Schema& schema) {
    auto found = tables_.find(&schema);
    if (found == tables_.end()) {
        auto sheet = Sheet::load(schema.path);
        auto& shipped = shippedTables()[&schema];
        if (!shipped || shipped->sheet != sheet || shipped->agent != agentName) shipped = match(schema, sheet);
        found = tables_.emplace(&schema, shipped).first;
    }
    if (!building_.empty()) note({found->second});
    return *found->second;
}

void Catalog::replace(const Schema& schema, std::shared_ptr<const Sheet> sheet) {
    tables_[&schema] = match(schema, std::move(sheet));
    derived_.clear();
}

std::shared_ptr<const LoadedTable> Catalog::match(const Schema& schema, std::shared_ptr<const Sheet> sheet) const {
    auto table = std::make_shared<LoadedTable>();
    table->schema = &schema;
    for (const auto& field : schema.fields) table->columnOfField.push_back(sheet->findColumn(field.name));
    table->sheet = std::move(sheet);
    table->agent = agentName;
    return table;
}

const void* Catalog::derived(std::shared_ptr<const void> (*build)()) {
    if (const auto found = derived_.find(build); found != derived_.end()) {
        note(found->second->inputs);
        return found->second->value.get();
    }
    std::shared_ptr<const Derived> built = builtTables()[build];
    if (!built || !stillHolds(*built)) {
        auto made = std::make_shared<Derived>();
        made->agent = agentName;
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
    return built->value.get();
}

bool Catalog::stillHolds(const Derived& derived) {
    return derived.agent == agentName && std::ranges::all_of(derived.inputs, [this](const auto& input) {
               return &table(*input->schema) == input.get();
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
