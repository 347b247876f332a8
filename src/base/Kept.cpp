#include "base/Kept.h"

#include <utility>

namespace kept {
namespace {

/// The values enrolled, the latest first.
Enrolled* latest = nullptr;
/// The latest value when `mark` ran: it and those before it were marked.
Enrolled* marked = nullptr;

}  // namespace

void enrol(Enrolled& value) {
    value.next = latest;
    latest = &value;
}

void leave(Enrolled& value) {
    for (Enrolled** at = &latest; *at; at = &(*at)->next) {
        if (*at != &value) continue;
        if (marked == &value) marked = value.next;
        *at = value.next;
        return;
    }
}

void mark() {
    for (Enrolled* each = latest; each; each = each->next) each->mark(*each);
    marked = latest;
}

void forgetSinceMark() {
    while (latest != marked) {
        Enrolled& each = *std::exchange(latest, latest->next);
        each.forget(each);
    }
    for (Enrolled* each = latest; each; each = each->next) each->trim(*each);
    marked = nullptr;
}

}  // namespace kept
