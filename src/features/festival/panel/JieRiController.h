#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class JieRiView;
class LotteryView;

/// The festival panel and the turntable: asks which festivals run, opens the panel by itself when something can be
/// claimed after login, and hands each reply to the model, whose signals the shown tabs hear.
class JieRiController : public Controller<JieRiController> {
public:
    /// The level from which the festivals are asked for.
    static constexpr int FESTIVAL_LEVEL = 30;
    /// The shop whose goods the mystery shop offers.
    static constexpr int64_t SHENMI_SHOP_ID = 4001;

    void init();

    static void m_festival_turn_info_tos();
    static void m_festival_turn_do_tos(int num);
    static void m_festival_turn_reward_tos();
    static void m_shop_jieri_shenmi_tos(int type);

private:
    void gameEnterHandler();
    void roleLevelChangedHandler(int64_t oldLevel, int64_t newLevel);
    bool openJieRiLater(const OpenCloseRequest& request);

    PanelOpener<JieRiView> panel_;
    PanelOpener<LotteryView> lottery_;
};
