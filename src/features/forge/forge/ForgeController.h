#pragma once

#include <deque>

#include "runtime/Controller.h"
#include "runtime/time/TimerManager.h"
#include "ui/windows/PanelOpener.h"

class ForgeBaseView;
class GoodsModel;
struct AutoCompose;

/// The forge: its panel, every request of the forge, and the replies that keep the forge model
/// up to date. Its compose request serves every feature that makes items from a recipe: the reply's success text and
/// ITEM_COMPOSE_SUCC follow whoever asked.
class ForgeController : public Controller<ForgeController> {
public:
    void init();

    /// Strengthening (1) or sublimation (2) of one wear position.
    static void m_equip_slot_foster_tos(int type, int64_t slot, int isUseGold, int level);
    static void m_equip_slot_foster_all_tos();
    static void m_equip_slot_foster_batch_tos();
    /// `type` other than 0 is an exchange, which the reply's text tells apart.
    static void sendCastingRequest(int64_t composeId, int64_t number, int type = 0);
    static void m_equip_ronglian_tos(int64_t itemId, int64_t destroyItemId);
    static void m_baoshi_recycle_tos(const std::vector<int64_t>& ids);
    static void m_equip_lucky_upgrade_tos(int64_t kind);
    static void sendInheritRequest(const GoodsModel& source, const GoodsModel& target);
    static void sendStrengthEquipRequest(const GoodsModel& item, bool isReset = false, bool useGold = false);
    // The smelter and its depot.
    static void sendSmelterRequest(const std::vector<int64_t>& equipIds);
    static void sendTidyDepot();
    static void sendSemlterDepotFetch(int64_t goodsId);
    static void sendGetDepotInfo(int64_t npcId);
    static void sendSmelterCount();
    /// The quality of a piece itself.
    static void m_tipin_upgrade_tos(int64_t goodsId);
    static void m_tipin_restore_tos(int64_t goodsId);

    /// The type of the last compose request, which decides the text of the next success.
    int lastComposeType() const { return composeType_; }
    void takeComposeType() { composeType_ = 0; }

private:
    // The automatic compose of a category, paced one request a tick.
    void onComposeAuto(const AutoCompose& order);
    void autoComposeEquip(int64_t titleType);
    void onComposeDo();

    struct QueuedCompose {
        int64_t composeId = 0;
        int64_t num = 0;
    };

    PanelOpener<ForgeBaseView> forge_;
    int composeType_ = 0;
    int64_t lastAutoRun_ = 0;
    bool autoRunDone_ = false;
    std::deque<QueuedCompose> queue_;
    Timer pacing_;
};
