#pragma once

#include <map>
#include <string>
#include <type_traits>

#include "base/Containers.h"
#include "base/Signal.h"
#include "runtime/Callback.h"

/// Something that a view can `watch`.
class Observable {
public:
    void notifyChanged() const { changed.emit(); }

    /// Mutable, so that those who may only read a model can still follow it.
    mutable Signal<> changed;
};

/// One value of a model.
template <class T>
class Field : public Observable {
public:
    Field() = default;
    explicit Field(T value) : value_(std::move(value)) {}

    const T& get() const { return value_; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }

    /// A number or text that stays the same is no change, unless forced. A record or list always is one.
    void set(T value, bool force = false) {
        if constexpr (std::is_scalar_v<T> || std::is_same_v<T, std::string>) {
            if (value == value_ && !force) return;
        }
        value_ = std::move(value);
        notifyChanged();
    }

    /// Changes the value in place: `gifts.edit([](auto& list) { list.pop_back(); })`.
    template <class Fn>
    void edit(Fn change) {
        change(value_);
        notifyChanged();
    }

private:
    T value_{};
};

enum TableChange { TABLE_ADD, TABLE_REMOVE };

/// Records by key, for watchers that care which one came, changed or went.
template <class Key, class Value>
class TableField : public Observable {
public:
    const std::map<Key, Value>& get() const { return entries_; }
    const std::map<Key, Value>* operator->() const { return &entries_; }
    const Value* find(const Key& key) const { return findIn(entries_, key); }

    void put(Key key, Value value) {
        entries_.insert_or_assign(key, std::move(value));
        announce(key, TABLE_ADD);
    }
    void remove(Key key) {
        if (entries_.erase(key)) announce(key, TABLE_REMOVE);
    }
    /// Replaces everything as one change, without news of single entries.
    void set(std::map<Key, Value> entries) {
        entries_ = std::move(entries);
        notifyChanged();
    }

    mutable Signal<const Key&, TableChange> entryChanged;

private:
    void announce(const Key& key, TableChange kind) {
        entryChanged.emit(key, kind);
        notifyChanged();
    }

    std::map<Key, Value> entries_;
};

/// Base of what holds server state. Its values are `Field`s and its other news `Signal`s; a small model may instead
/// call `notifyChanged` and be watched whole. A feature's model is also a `Singleton`.
class BaseModel : public Owner, public Observable {};

namespace ui {

/// Calls `fn` now and after each change, while `owner` lives. It is a lambda or a member function of the owner, and
/// takes the field's value or nothing.
template <class Object, class Source, class Fn>
requires std::is_base_of_v<Observable, Source>
void watch(Object* owner, const Source& source, Fn fn) {
    auto show = [owner, &source, fn = std::move(fn)]() mutable {
        if constexpr (requires { source.get(); }) {
            callBack(owner, fn, source.get());
        } else {
            callBack(owner, fn, source);
        }
    };
    source.changed.connect(*owner, show);
    show();
}

/// A signal has no present value, so `fn` is called only when it is emitted.
template <class Object, class... Args, class Fn>
void watch(Object* owner, Signal<Args...>& signal, Fn fn) {
    signal.connect(*owner, [owner, fn = std::move(fn)](Args... args) mutable { callBack(owner, fn, args...); });
}

}  // namespace ui
