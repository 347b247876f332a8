/*
 * Keeps the pushed groups sorted by status, 0 to 2, with the server's order kept among equals.
 */
#include "features/welfare/addGroupGifts/AddGroupGiftsModel.h"

#include <algorithm>

void AddGroupGiftsModel::setQQGroupInfo(moxproto::m_qq_group_info_toc info) {
    auto& groups = *info.mutable_list();
    std::ranges::stable_sort(groups, {}, &moxproto::p_qq_group::status);
    m_tQQGroupInfo.set(std::move(info));
}
