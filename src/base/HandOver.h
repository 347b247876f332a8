#pragma once

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

/// Hands things from any number of threads to one taker without a lock: a giver never waits for the taker nor the
/// taker for a giver, so a thread kept off its core in the middle of a hand-over (a decoding thread of the lowest
/// priority on a busy machine) holds up nobody. Each giver allocates its own link before it gives.
template <class T>
class HandOver {
    struct Link {
        T value;
        Link* next;
    };

public:
    HandOver() = default;
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;
    ~HandOver() { drop(head_.exchange(closedMark())); }

    /// Once closed, `value` is dropped and the answer is false.
    bool give(T value) {
        auto* link = new Link{std::move(value), nullptr};
        Link* head = head_.load(std::memory_order_relaxed);
        do {
            if (head == closedMark()) {
                delete link;
                return false;
            }
            link->next = head;
        } while (!head_.compare_exchange_weak(head, link, std::memory_order_release, std::memory_order_relaxed));
        return true;
    }

    /// What was given since the last take, in the order given (each giver's in its own order).
    std::vector<T> take() {
        Link* head = head_.load(std::memory_order_relaxed);
        do {
            if (head == nullptr || head == closedMark()) return {};
        } while (!head_.compare_exchange_weak(head, nullptr, std::memory_order_acquire, std::memory_order_relaxed));
        std::vector<T> taken;
        while (head != nullptr) {
            taken.push_back(std::move(head->value));
            delete std::exchange(head, head->next);
        }
        std::ranges::reverse(taken);
        return taken;
    }

    /// Drops what waits; what is given after is dropped too.
    void close() { drop(head_.exchange(closedMark(), std::memory_order_acquire)); }

private:
    static Link* closedMark() { return reinterpret_cast<Link*>(&closed_); }  // never dereferenced
    static void drop(Link* head) {
        if (head == closedMark()) return;
        while (head != nullptr) delete std::exchange(head, head->next);
    }

    static inline char closed_ = 0;
    std::atomic<Link*> head_{nullptr};
};
