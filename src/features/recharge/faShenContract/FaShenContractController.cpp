/*
 * Connects the contract messages to the model, the panel, the main-screen icon and the chat.
 * Pushed state goes into the model, whose change signal then refreshes the icon. A purchase only
 * sends a request; the contracts held change when the next state arrives, not with the purchase
 * reply.
 */
#include "features/recharge/faShenContract/FaShenContractController.h"

#include "features/mainScreen/chat/ChatHooks.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/recharge/faShenContract/FaShenContractModel.h"
#include "features/recharge/faShenContract/FaShenContractView.h"
#include "proto/zhanshen_contract.send.h"
#include "ui/notices/NotifyOnScreen.h"

FEATURE_ENTRY(FaShenContractController)

namespace {

constexpr const char* FA_SHEN_CONTRACT_CONTROLLER_ICON_KEY = "xianlvqiyue";

FaShenContractModel& faShenContractControllerModel() {
    return FaShenContractModel::getInstance();
}

}  // namespace

void FaShenContractController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_FASHENCONTRACT_VIEW, "allPlist/faShenContract.plist");
    // The server pushes the state on entering the world and after each purchase; the client never asks.
    onMessage<moxproto::m_zhanshen_contract_info_toc>(
        [](const auto& info) { faShenContractControllerModel().updataContractInfor(info); });
    // Only a successful purchase raises this toast; a reply with an err_code does not.
    onMessage<moxproto::m_zhanshen_contract_buy_toc>([] { NotifyOnScreen::add("契约招领成功"); });
    ActivityIcons::add(FA_SHEN_CONTRACT_CONTROLLER_ICON_KEY,
                       {.endTime = [] { return faShenContractControllerModel().getSerTime(); }});
    // The model stores the new state before it signals, so the refreshed icon reads the new end
    // time.
    faShenContractControllerModel().contractChanged.connect(
        *this, [] { ActivityIcons::refresh({FA_SHEN_CONTRACT_CONTROLLER_ICON_KEY}); });
    // Through this hook the chat can ask for the highest contract held without depending on this
    // feature's model.
    ChatHooks::getInstance().getMaxQiYueHavenBuy = [] { return faShenContractControllerModel().getMaxQiYueHavenBuy(); };
}

void FaShenContractController::m_zhanshen_contract_buy_tos(int64_t id) {
    send::m_zhanshen_contract_buy_tos(id);
}
