/*
 * Ends callbacks together with what they depend on: a Subscription runs its cancel function at
 * most once, and an Owner's endLife clears the flag behind its tokens before cancelling its
 * subscriptions.
 */
#include "base/Lifetime.h"

Subscription::Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}

Subscription::Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
}

Subscription::~Subscription() {
    reset();
}

void Subscription::reset() {
    // Emptied before the call, so a cancel function that leads back here finds nothing to run
    // again.
    if (const auto cancel = std::exchange(cancel_, nullptr)) cancel();
}

Owner::Owner() = default;

Owner::~Owner() {
    endLife();
}

LifeToken Owner::life() const {
    // Made on first use: most nodes are never watched.
    if (!token_.flag_ && !ended_) token_.flag_ = std::make_shared<bool>(true);
    return token_;
}

void Owner::keep(Subscription subscription) {
    // Once ended, nothing is stored: the parameter cancels the subscription as it goes out of
    // scope.
    if (!ended_) subscriptions_.push_back(std::move(subscription));
}

void Owner::endLife() {
    ended_ = true;
    if (token_.flag_) *token_.flag_ = false;
    // Cancelling may come back to this owner, so the list is taken out first.
    auto ending = std::exchange(subscriptions_, {});
    while (!ending.empty()) ending.pop_back();
}

void Owner::restartLife() {
    endLife();
    // The old flag stays false for those who hold it; the next call of life makes a new one.
    token_ = {};
    ended_ = false;
}

void throwExpiredHandle() {
    throw std::logic_error("use of a handle whose target is gone");
}
