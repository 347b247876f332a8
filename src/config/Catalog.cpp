#include "config/Catalog.h"

#include "config/Agent.h"

namespace config {

const std::string& agentName() {
    return Catalog::getInstance().agentName;
}

void setAgentName(std::string name) {
    Catalog::getInstance().agentName = std::move(name);
}

const LoadedTable& Catalog::table(const Schema& schema) {
    const auto found = tables_.find(&schema);
    return found != tables_.end() ? *found->second : add(schema, Sheet::load(schema.path));
}

void Catalog::replace(const Schema& schema, std::shared_ptr<const Sheet> sheet) {
    add(schema, std::move(sheet));
    derived_.clear();
}

const LoadedTable& Catalog::add(const Schema& schema, std::shared_ptr<const Sheet> sheet) {
    auto table = std::make_shared<LoadedTable>();
    for (const auto& field : schema.fields) table->columnOfField.push_back(sheet->findColumn(field.name));
    table->sheet = std::move(sheet);
    table->agent = agentName;
    owned_.push_back(table);
    return *(tables_[&schema] = table.get());
}

const void* Catalog::derived(std::shared_ptr<const void> (*build)()) {
    if (const auto found = derived_.find(build); found != derived_.end()) return found->second;
    owned_.push_back(build());
    return derived_[build] = owned_.back().get();
}

}  // namespace config
