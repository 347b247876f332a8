#pragma once

#include <memory>
#include <type_traits>
#include <vector>

namespace config {

/// A derived table handed out shared (`SHARED_DERIVED_TABLE`): it lives while a handle to it is held, and once nobody
/// holds one and nobody has asked for it for `UNREAD_AFTER_MS` it is let go between frames (`Catalog::letGoUnread`),
/// to be built again when next asked for. The tables that a panel or a feature reads for a while, large enough to
/// matter: kept for the process, those of every panel ever opened would stay.
template <class T>
using Shared = std::shared_ptr<const T>;

/// One derived table. Each enrols itself before main, so that a test can build them all.
class DerivedTable {
public:
    using Builder = std::shared_ptr<const void> (*)();

    /// `shared`: handed out as `Shared`, and let go when unused.
    DerivedTable(const char* name, Builder build, bool shared = false);

    static const std::vector<const DerivedTable*>& all();

    const char* name() const { return name_; }
    /// The table, built on the first call.
    const void* get() const;
    /// The same, held.
    std::shared_ptr<const void> share() const;

private:
    const char* name_;
    Builder build_;
    bool shared_;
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

/// Defines the accessor `config::Shared<T> name()`, which a header has declared, for a table that may be let go when
/// unused (`config::Shared`). The block that follows builds the T.
#define SHARED_DERIVED_TABLE(name)                                                                                    \
    using name##Value = std::remove_const_t<decltype(name())::element_type>;                                          \
    static name##Value name##Builder();                                                                               \
    static const config::DerivedTable name##Entry(                                                                    \
        #name, []() -> std::shared_ptr<const void> { return std::make_shared<name##Value>(name##Builder()); }, true); \
    config::Shared<name##Value> name() {                                                                              \
        return std::static_pointer_cast<const name##Value>(name##Entry.share());                                      \
    }                                                                                                                 \
    static name##Value name##Builder()
