/*
 * Leads a trade from request to completion, with its state in DealModel and one alert box per
 * asking player in boxes_. Accepting a request marks the trade and sends the agreement, but the
 * window opens only when the server answers in m_exchange_agree_toc. Replies to locking and
 * confirming set a flag for one side and go on to the window as events; the second confirmation
 * closes it. Throughout, return_self separates the answer to our own action from news of the other
 * player's.
 */
#include "features/inventory/deal/DealController.h"

#include "base/Log.h"
#include "base/Text.h"
#include "features/inventory/deal/DealModel.h"
#include "features/inventory/deal/DealView.h"
#include "game/items/BagModel.h"
#include "proto/deal.pb.h"
#include "proto/deal.send.h"
#include "runtime/screen/PanelManager.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"

FEATURE_ENTRY(DealController)

namespace {

constexpr int CANCEL_BY_PLAYER = 1;

DealModel& dealControllerModel() {
    return DealModel::getInstance();
}

// Names and reasons from the server pass through here; escaping keeps a "<" in them from being
// read as markup.
void toast(const std::string& text) {
    NotifyOnScreen::add(HtmlUtil::escape(text));
}

}  // namespace

void DealController::init() {
    // Clears the state whichever way the window is closed.
    panel_.define({.onClosed = [] { dealControllerModel().setDealState(false); }});
    listenPanel(this, EventType::OPEN_CLOSE_DEAL_VIEW,
                [this](const OpenCloseRequest& request) { openCloseDealView(request); });
    listen<EventType::EXCHANGE_REQUEST_TOS>(&DealController::m_exchange_request_tos);
    // A trade does not outlive the connection: the server has ended it.
    listen<EventType::GAME_ENTER>([this] { closeDealView(false); });
    // Handled means that these methods look at succ() themselves, each with its own reaction to a
    // refusal.
    onMessage(&DealController::m_exchange_request_toc, Refusal::Handled);
    onMessage(&DealController::m_exchange_refuse_toc, Refusal::Handled);
    onMessage(&DealController::m_exchange_confirm_toc, Refusal::Handled);
    onMessage(&DealController::m_exchange_agree_toc, Refusal::Handled);
    onMessage(&DealController::m_exchange_lock_toc, Refusal::Handled);
    onMessage(&DealController::m_exchange_cancel_toc, Refusal::Handled);
}

void DealController::m_exchange_request_tos(const DealRequest& request) {
    send::m_exchange_request_tos(request.role_id);
}

void DealController::refuseExchange(const DealInfo* entry) {
    if (!entry || entry->src_role_id == 0) return;
    // Copied before the removal, because the entry may point into the very list it is removed
    // from. An entry made from an acceptance of our request has no src_role_id and is left alone
    // by the check above.
    const int64_t requester = entry->src_role_id;
    dealControllerModel().removeDealInfoFromList(requester);
    closeBox(requester);
    send::m_exchange_refuse_tos(requester);
}

void DealController::closeBox(int64_t requester) {
    const auto box = boxes_.find(requester);
    if (box == boxes_.end()) return;
    // The alert may already have gone from the screen, leaving an empty handle; the map entry is
    // erased in either case.
    if (box->second) box->second->removeFromParent();
    boxes_.erase(box);
}

void DealController::askPlayer(const DealInfo& request) {
    const int64_t requester = request.src_role_id;
    dealControllerModel().addDealInfoToList(requester, request);
    // A repeated request renews the entry but opens no second box while the first is still shown.
    // An empty handle does not count and is replaced below.
    if (const auto box = boxes_.find(requester); box != boxes_.end() && box->second) return;
    AlertView& box = ui::createAlertView(
        {.desc = HtmlUtil::fill("%s向你发出交易请求", {request.src_role_name}),
         .btns = {{"", [this, requester] { refuseExchange(dealControllerModel().getInfoByRoleId(requester)); }},
                  {"", [this, requester] { accept(requester); }}},
         .needCheckBox = false});
    // Closing the box counts as refusing. Like the buttons, it keeps only the role id and looks
    // the entry up when pressed; if that is gone, refuseExchange does nothing.
    box.setCloseBtnCallback([this, requester] { refuseExchange(dealControllerModel().getInfoByRoleId(requester)); });
    boxes_[requester] = box;
}

void DealController::accept(int64_t requester) {
    // During a trade the acceptance comes too late: this request is refused along with the others,
    // and only the current partner's entry stays.
    if (dealControllerModel().isDealing()) {
        closeBox(requester);
        return refuseAllBut(dealControllerModel().getDealRoleId());
    }
    // State and partner are set before sending, since the server's answer is matched with them.
    // The accepted entry stays in the list, where m_exchange_agree_toc looks for it; only its box
    // is closed.
    dealControllerModel().setDealState(true);
    dealControllerModel().setDealRoleId(requester);
    send::m_exchange_agree_tos(requester);
    closeBox(requester);
    refuseAllBut(requester);
}

void DealController::refuseAllBut(int64_t kept) {
    // Copied first, because refuseExchange erases from the list that is being walked. With 7, 8
    // and 9 pending and 8 kept, 7 and 9 are refused.
    std::vector<DealInfo> others;
    for (const auto& [roleId, entry] : dealControllerModel().getDealInfoList())
        if (roleId != kept) others.push_back(entry);
    for (const DealInfo& entry : others) refuseExchange(&entry);
}

void DealController::openCloseDealView(const OpenCloseRequest& request) {
    if (request.opens()) return openDealView(optionsOf<EventType::OPEN_CLOSE_DEAL_VIEW>(request));
    closeDealView(true);
}

void DealController::openDealView(const DealInfo& partner) {
    if (panel_.isOpen()) return;
    PanelManager::clearView();
    panel_.open(OpenCloseRequest{.options = partner});
}

void DealController::closeDealView(bool cancel) {
    // Makes closing repeatable: after our own cancel the window is already closed when the
    // server's reply arrives, and a new login without a trade sends nothing.
    if (!panel_.isOpen()) return;
    dealControllerModel().setDealState(false);
    if (cancel) {
        // The partner's id is read and sent before initFlag touches the model.
        send::m_exchange_cancel_tos(dealControllerModel().getDealRoleId(), CANCEL_BY_PLAYER);
        dealControllerModel().initFlag();
    }
    panel_.close();
}

// Three cases share this message: our request failed, our request was delivered, or another player
// is asking us.
void DealController::m_exchange_request_toc(const moxproto::m_exchange_request_toc& reply) {
    if (!reply.succ()) return toast(reply.reason());
    if (reply.return_self()) return toast("你的交易请求已发送");
    askPlayer({.src_role_id = reply.src_role_id(), .src_role_name = reply.src_role_name()});
}

void DealController::m_exchange_agree_toc(const moxproto::m_exchange_agree_toc& reply) {
    if (!reply.succ()) {
        if (reply.return_self()) {
            // Our acceptance failed, so the state that accept had set is taken back and the
            // request is refused, which also drops its entry.
            dealControllerModel().setDealState(false);
            refuseExchange(dealControllerModel().getInfoByRoleId(dealControllerModel().getDealRoleId()));
        }
        return toast(reply.reason());
    }
    if (reply.return_self()) {
        const DealInfo* partner = dealControllerModel().getInfoByRoleId(dealControllerModel().getDealRoleId());
        if (!partner) return logWarning("an acceptance of nobody's request");
        if (!partner->src_role_name.empty()) toast(text::fill("你同意了%s的交易请求", partner->src_role_name));
        return openDealView(*partner);
    }
    // One trade at a time: a second acceptance must not take the partner's place.
    if (dealControllerModel().isDealing() && dealControllerModel().getDealRoleId() != reply.target_role_id())
        return logWarning("an acceptance by {} during a trade with {}", reply.target_role_id(),
                          dealControllerModel().getDealRoleId());
    // Only the target fields are filled, so src_role_id stays 0 and refuseExchange will not treat
    // the partner as someone asking.
    const DealInfo partner{.target_role_id = reply.target_role_id(), .target_role_name = reply.target_role_name()};
    dealControllerModel().addDealInfoToList(reply.target_role_id(), partner);
    // The side that asked learns of the trade only here, so it sets what accept sets on the other
    // side.
    dealControllerModel().setDealState(true);
    dealControllerModel().setDealRoleId(reply.target_role_id());
    toast(reply.target_role_name() + "同意了你的交易请求");
    openDealView(partner);
}

void DealController::m_exchange_refuse_toc(const moxproto::m_exchange_refuse_toc& reply) {
    if (!reply.succ()) return;
    if (!reply.return_self()) return toast("对方拒绝与您交易");
    // An answer to our own refusal that names no player just ends the deal state.
    if (reply.role_id() == 0) return dealControllerModel().setDealState(false);
    if (reply.role_name().empty()) toast("交易请求已取消");
}

void DealController::m_exchange_lock_toc(const moxproto::m_exchange_lock_toc& reply) {
    if (!reply.succ()) {
        toast(reply.reason());
        return dispatchEvent<EventType::EXCHANGE_LOCK_FAILED>();
    }
    if (reply.return_self()) {
        toast("你的交易物品已被锁定!");
        // The flag is set before the event, so that listeners already find it in the model.
        dealControllerModel().setLockFlag(DealModel::SELF, true);
        return dispatchEvent<EventType::LOCK_DEAL_GOODS_DEAL_VIEW>(reply);
    }
    dealControllerModel().setLockFlag(DealModel::PARTNER, true);
    dispatchEvent<EventType::LOCK_DEAL_OTHERS_DEAL_VIEW>(reply);
}

void DealController::m_exchange_confirm_toc(const moxproto::m_exchange_confirm_toc& reply) {
    if (!reply.succ()) {
        const bool isOwnBagFull = reply.return_self() && BagModel::getInstance().isBagFull();
        toast(isOwnBagFull ? "您的背包已满，此次交易失败" : "对方背包已满，此次交易失败");
        return closeDealView(false);
    }
    dealControllerModel().setDealFlag(reply.return_self() ? DealModel::SELF : DealModel::PARTNER, true);
    // Read once after setting the flag: if the partner confirmed first, our confirmation makes
    // both true and only the completion is announced. The event still goes out before the window
    // closes.
    const bool isDone = dealControllerModel().getAllDealFlag();
    if (!isDone) toast(reply.return_self() ? "你确定了交易。" : "对方已确定交易。");
    dispatchEvent<EventType::SURE_CONFIRE_DEAL_VIEW>(reply);
    if (!isDone) return;
    toast("此次交易完成");
    closeDealView(false);
}

void DealController::m_exchange_cancel_toc(const moxproto::m_exchange_cancel_toc& reply) {
    if (!reply.succ()) return;
    toast(reply.return_self() ? "你成功取消了交易!" : "对方取消了交易!");
    // The cancellation came from the server, so closing must not send another one.
    closeDealView(false);
}
