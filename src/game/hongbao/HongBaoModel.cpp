/*
 * Replaces the stored list whole before notifying, so watchers read the new one.
 */
#include "game/hongbao/HongBaoModel.h"

void HongBaoModel::setHongBaoOwnList(const moxproto::m_hongbao_list_toc& reply) {
    own_.assign(reply.list().begin(), reply.list().end());
    notifyChanged();
}
