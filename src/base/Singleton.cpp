/*
 * Holds destroy functions in order of enrolment and runs them from the back.
 */
#include "base/Singleton.h"

#include <vector>

namespace {

std::vector<void (*)()>& destroyers() {
    static std::vector<void (*)()> list;
    return list;
}

}  // namespace

void Singletons::enrol(void (*destroy)()) {
    destroyers().push_back(destroy);
}

void Singletons::destroyAll() {
    while (!destroyers().empty()) {
        const auto destroy = destroyers().back();
        // Removed before the call, because a destructor may enrol another singleton, which this
        // loop then destroys too.
        destroyers().pop_back();
        destroy();
    }
}
