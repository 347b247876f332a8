#pragma once

#include <fmt/format.h>

#include "game/items/BagModel.h"
#include "proto/goods.pb.h"
#include "support/ClientTest.h"

/// A client with an empty bag of 35 opened cells, whose server the test plays.
class BagFixture : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        bag().setBagGrid(35);
    }

    static BagModel& bag() { return BagModel::getInstance(); }
    /// A goods record of the bag in Protocol Buffers text, as the field `field`.
    static std::string goods(int64_t id, int64_t typeId, int num, int position, std::string_view more = "",
                             std::string_view field = "goods") {
        return fmt::format("{} {{ id: {} typeid: {} num: {} position: {} bagid: 1 {} }} ", field, id, typeId, num,
                           position, more);
    }
    /// Has the server put goods into the cell that equals their id.
    GoodsPtr hold(int id, int64_t typeId, int num = 1, std::string_view more = "") {
        deliver<moxproto::m_goods_update_toc>(goods(id, typeId, num, id, more));
        return bag().getBagGoodsById(id);
    }
};
