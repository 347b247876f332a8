#pragma once

#include <utility>

/// The registry of all singletons, which are the client's only mutable global state.
namespace Singletons {

/// Destroys every singleton, the newest first. The next `getInstance` makes a fresh one.
void destroyAll();

void enrol(void (*destroy)());

}  // namespace Singletons

/// Base of a class with one instance, made on first use by its public default constructor. Main thread only.
template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& getInstance() {
        if (!instance_) {
            instance_ = new T();
            Singletons::enrol([] { delete std::exchange(instance_, nullptr); });
        }
        return *instance_;
    }

    /// The instance if there is one. Destructors use this, so that tearing down does not build up again.
    static T* existing() { return instance_; }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline T* instance_ = nullptr;
};
