#pragma once

#include <cstdint>

namespace devserver {

/// What a role has done that some other domain counts (the guild's daily missions), told by the domain that did it.
enum class DeedKind {
    /// A level of a slot's strengthening.
    Strengthen,
    /// A level of a slot's sublimation.
    Sublimate,
    /// A piece of equipment recycled; `band` is the rebirth tier it needs.
    Recycle,
    /// A cultivation of a soul artifact.
    CultivateSoulArtifact,
};

struct Deed {
    DeedKind kind;
    /// How many of it were done at once.
    int64_t times = 1;
    /// The rebirth tier of what it was done to, where the kind says so.
    int64_t band = 0;
};

}  // namespace devserver
