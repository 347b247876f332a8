#pragma once

#include <memory>
#include <type_traits>
#include <vector>

namespace config {

/// One derived table. Each enrols itself before main, so that a test can build them all.
class DerivedTable {
public:
    using Builder = std::shared_ptr<const void> (*)();

    DerivedTable(const char* name, Builder build);

    static const std::vector<const DerivedTable*>& all();

    const char* name() const { return name_; }
    /// The table, built on the first call.
    const void* get() const;

private:
    const char* name_;
    Builder build_;
};

}  // namespace config

/// Defines the accessor `const T& name()`, which a header has declared. The block that follows builds the T.
#define DERIVED_TABLE(name)                                                                                     \
    using name##Value = std::remove_cvref_t<decltype(name())>;                                                  \
    static name##Value name##Builder();                                                                         \
    static const config::DerivedTable name##Entry(                                                              \
        #name, []() -> std::shared_ptr<const void> { return std::make_shared<name##Value>(name##Builder()); }); \
    const name##Value& name() {                                                                                 \
        return *static_cast<const name##Value*>(name##Entry.get());                                             \
    }                                                                                                           \
    static name##Value name##Builder()
