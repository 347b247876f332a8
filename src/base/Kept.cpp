#include "base/Kept.h"

#include <vector>

namespace kept {
namespace {

struct Value {
    void (*forget)(void*);
    void* kept;
};

std::vector<Value>& values() {
    static std::vector<Value> list;
    return list;
}

}  // namespace

void enrol(void (*forget)(void*), void* kept) {
    values().push_back({forget, kept});
}

void forgetAll() {
    while (!values().empty()) {
        const Value each = values().back();
        values().pop_back();
        each.forget(each.kept);
    }
}

}  // namespace kept
