#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ui/lists/TableView.h"

/// Adds to a client fixture the touches and reads that tests of lists and tips share:
/// `class SlotGems : public WithListTaps<BagFixture>`.
template <class Fixture>
class WithListTaps : public Fixture {
protected:
    /// Taps entry `index` of the visible list of that layout name, as a finger would.
    static void tapCell(std::string_view list, int index) {
        auto* table = dynamic_cast<TableView*>(Fixture::find(list));
        ASSERT_TRUE(table) << "no list " << list;
        TableCell* cell = table->getCellByIndex(index);
        ASSERT_TRUE(cell) << "no entry " << index << " in view";
        Fixture::tap(*cell);
    }
};
