/*
 * Enrols derived tables in one process-wide list and fetches their data from the catalogue by
 * builder and shared flag.
 */
#include "config/Derived.h"

#include "config/Catalog.h"

namespace config {
namespace {

// Made on first use, so tables in other source files can enrol during static initialisation in
// whatever order it runs.
std::vector<const DerivedTable*>& enrolled() {
    static std::vector<const DerivedTable*> tables;
    return tables;
}

}  // namespace

DerivedTable::DerivedTable(const char* name, Builder build, bool shared) : name_(name), build_(build), shared_(shared) {
    enrolled().push_back(this);
}

const std::vector<const DerivedTable*>& DerivedTable::all() {
    return enrolled();
}

const void* DerivedTable::get() const {
    return Catalog::getInstance().derived(build_, shared_).get();
}

std::shared_ptr<const void> DerivedTable::share() const {
    return Catalog::getInstance().derived(build_, shared_);
}

}  // namespace config
