/*
 * Turns the server's boss messages into BossEntry values and passes them to BossListModel, which
 * holds all the state. A full list replaces what is stored, while an update carries one entry for
 * the model to match.
 */
#include "features/quests/bossList/BossListModel.h"
#include "proto/all_boss.pb.h"
#include "runtime/Controller.h"

/// Keeps the boss lists as the server pushes them.
class BossListController : public Controller<BossListController> {
public:
    void init() {
        onMessage(&BossListController::m_all_boss_info_toc);
        onMessage(&BossListController::m_all_boss_update_toc);
    }

private:
    static BossEntry entryOf(const moxproto::p_all_boss_info& info) {
        return {info.map_id(), info.boss_level(), info.boss_num(), info.grade()};
    }

    void m_all_boss_info_toc(const moxproto::m_all_boss_info_toc& message) {
        // An empty message is dropped, so the model keeps its former list and its listeners hear
        // nothing.
        if (message.all_boss_info().empty()) return;
        std::vector<BossEntry> entries;
        for (const auto& info : message.all_boss_info()) entries.push_back(entryOf(info));
        BossListModel::getInstance().setBossList(std::move(entries));
    }

    void m_all_boss_update_toc(const moxproto::m_all_boss_update_toc& message) {
        BossListModel::getInstance().changeBossList(entryOf(message.boss_info()));
    }
};

FEATURE_ENTRY(BossListController)
