#pragma once

#include <cstdint>
#include <functional>

#include "ui/basics/Stack.h"

class EditBox;

struct NumberSelectOptions {
    int64_t min = 1;
    int64_t max = 999;
    int64_t value = 1;
    std::function<void(int64_t value)> onChange;
    /// May refuse a value that the player asks for, and say why.
    std::function<bool(int64_t value)> isAvailable;
    bool maxButton = false;
    /// The count that "最大" asks for, when it is less than `max` (such as what the player's money buys).
    std::function<int64_t()> mostWanted;
    /// The player begins to type a count, and ends it (after the new value is taken).
    std::function<void()> onEditBegan;
    std::function<void()> onEditEnded;
    float fieldWidth = 110;
};

/// A count that is typed or stepped with "-" and "+"; anchored at its centre.
class NumberSelect : public Stack {
public:
    explicit NumberSelect(NumberSelectOptions options);

    int64_t getValue() const { return options_.value; }
    /// Keeps the value within its range, without a report.
    void setValue(int64_t value);

private:
    int64_t clamped(int64_t value) const;
    void choose(int64_t wanted);

    NumberSelectOptions options_;
    EditBox* field_ = nullptr;
};

namespace ui {
std::unique_ptr<NumberSelect> newNumberSelect(NumberSelectOptions options);
}
