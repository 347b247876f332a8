#pragma once

#include <memory>

/// A value that outlives the singletons, for the next run in the same process (what was read from the shipped files,
/// say), made on first use: `static Kept<std::map<...>> cache;`. Main thread only.
template <class T>
class Kept {
public:
    T& operator*();
    T* operator->() { return &**this; }

private:
    std::unique_ptr<T> value_;
};

namespace kept {

void enrol(void (*forget)(void* kept), void* kept);
/// Forgets every kept value, as the end of the process would: for a check of what a run left behind. The next use
/// makes each afresh.
void forgetAll();

}  // namespace kept

template <class T>
T& Kept<T>::operator*() {
    if (!value_) {
        value_ = std::make_unique<T>();
        kept::enrol([](void* kept) { static_cast<Kept*>(kept)->value_.reset(); }, this);
    }
    return *value_;
}
