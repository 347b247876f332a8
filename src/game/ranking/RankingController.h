#pragma once

#include <cstdint>

#include "runtime/Controller.h"

namespace moxproto {
class m_ranking_list_toc;
}

/// Asks for ranking boards and hands each answer to those who wait for its key: the hundred-server and alchemist
/// boards go out as events of their own, the others into RankingModel.
class RankingController : public Controller<RankingController> {
public:
    void init();

    static void requestRankingListHandler(int64_t nowSelectedKey);

private:
    void m_ranking_list_toc(const moxproto::m_ranking_list_toc& reply);
};
