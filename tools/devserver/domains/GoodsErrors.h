#pragma once

#include "devserver/core/Player.h"

namespace devserver {

/// The rows of the table `errorCode` with which requests about goods are refused.
enum GoodsError {
    ERR_BAG_POS_NOT_ENOUGH = 7,
    ERR_MATERIAL_NOT_ENOUGH = 8,
    ERR_LEVEL_NOT_ENOUGH = 9,
    ERR_GRADE_NOT_ENOUGH = 10,
    ERR_TIMES_NOT_ENOUGH = 17,
    ERR_GOODS_NOT_FOUND = 18,
    ERR_CONDITION_NOT_MET = 20,
    ERR_MAX_LEVEL = 28,
    ERR_GOODS_CANNOT_USE = 402,
    ERR_GOODS_CANNOT_SELL = 403,
    ERR_GOODS_WRONG_CATEGORY = 404,
};

template <class Reply>
void refuse(Player& player, int code) {
    Reply reply;
    reply.set_err_code(code);
    player.send(reply);
}

}  // namespace devserver
