#pragma once

namespace devserver {

/// The rows of the table `errorCode` with which the server refuses requests; the client shows their texts.
enum ErrorCode {
    /// A request that does not fit where the role is ("请求有误"), as a quit from outside the instance.
    ERR_INTERFACE = 2,
    ERR_GOLD_NOT_ENOUGH = 4,
    ERR_BAG_POS_NOT_ENOUGH = 7,
    ERR_MATERIAL_NOT_ENOUGH = 8,
    ERR_LEVEL_NOT_ENOUGH = 9,
    ERR_GRADE_NOT_ENOUGH = 10,
    ERR_VIP_NOT_ENOUGH = 16,
    ERR_TIMES_NOT_ENOUGH = 17,
    ERR_GOODS_NOT_FOUND = 18,
    ERR_ALREADY_FETCHED = 19,
    ERR_CONDITION_NOT_MET = 20,
    ERR_ACTIVITY_NOT_OPEN = 23,
    ERR_ROLE_OFFLINE = 25,
    ERR_MAX_LEVEL = 28,
    ERR_GOODS_CANNOT_USE = 402,
    ERR_GOODS_CANNOT_SELL = 403,
    ERR_GOODS_WRONG_CATEGORY = 404,
    ERR_FAMILY_NOT_JOINED = 601,
    ERR_RENOWN_NOT_ENOUGH = 701,
    ERR_MERIT_NOT_ENOUGH = 702,
    ERR_RANK_NOT_ENOUGH = 703,
};

}  // namespace devserver
