/*
 * Lets the player pick one of two carts and sends the choice, with the NPC the window was opened
 * for, to the server. The cards are filled from the config tables as the window is built, while
 * the number of advanced escorts left waits for the server's counts. The chosen type is kept in
 * selected_, which both the cards' look and the start button go by.
 */
#include "features/crossServer/escort/KFEscortGetView.h"

#include <fmt/format.h>

#include "features/crossServer/escort/KFEscortController.h"
#include "features/crossServer/escort/KFEscortModel.h"
#include "game/role/RoleModel.h"
#include "proto/cross_yabiao.send.h"

namespace {

constexpr int CARTS = 2;
// Row n - 1 holds the figure and the name of cart type n, so CARTS must match the number of rows.
constexpr const char* PICTURES[][2] = {{"#kfEscort/carriage.png", "#kfEscort/common.png"},
                                       {"#kfEscort/elephant.png", "#kfEscort/advance.png"}};

// A part that is zero is left out: 50 points without gold give "积分50", and two zeros give an empty
// text.
std::string rewardText(const EscortReward& reward) {
    std::string text = reward.scort != 0 ? fmt::format("积分{}", reward.scort) : "";
    if (reward.gold != 0) text += fmt::format(" 钻石{}", reward.gold);
    return text;
}

// The server tells the escorts used, the table their limit: a limit of 3 with 1 used leaves 2, and
// with no entry for the advanced cart all 3 are left. A missing table row counts as a limit of 0.
int64_t advancedLeft(const std::vector<moxproto::p_yabiao_kv>& counts) {
    const auto row = KFEscortModel::getEscortInfoByType(KFEscortModel::ADVANCED_CART);
    const int64_t limit = row ? row->count() : 0;
    const auto used = std::ranges::find(counts, KFEscortModel::ADVANCED_CART, &moxproto::p_yabiao_kv::key);
    return limit - (used == counts.end() ? 0 : used->val());
}

}  // namespace

// Taken from PICTURES, so the list handed to the panel's opener keeps covering what select() turns
// grey.
std::vector<std::string> KFEscortGetView::picturesShownGrey() {
    std::vector<std::string> pictures;
    for (const auto& cart : PICTURES) pictures.insert(pictures.end(), std::begin(cart), std::end(cart));
    return pictures;
}

void KFEscortGetView::build() {
    setTitleLabel("#kfEscort/title.png");
    for (int cart = 1; cart <= CARTS; ++cart) {
        auto& card = place(fmt::format("card{}", cart), ui::newView("KFEscortGetView.card"));
        card.setPicture("figure", PICTURES[cart - 1][0]);
        card.setPicture("name", PICTURES[cart - 1][1]);
        // The first reward is the full payout, with the deposit included; the second is the
        // deposit alone.
        const auto [success, deposit] = KFEscortModel::getEscortInfoReward(cart);
        card.setText("success", "押送成功奖励：" + rewardText(success), ui::color::white);
        card.setText("deposit", "领取需要扣除：" + rewardText(deposit), ui::color::white);
        ui::onTap(card, [this, cart] { select(cart); });
    }
    setText("left", "剩余次数：");
    // Watched before the request at the end of build(), since the counts come as a passing event.
    // Until then the label stands without a number.
    watch(KFEscortModel::getInstance().taskCountCame, &KFEscortGetView::updateAdvanceCount);
    place("start", ui::newCustomButton("#kfEscort/ksybbtn.png", [this] { start(); }));
    // The cards must be placed by now, as select() fetches each by name. selected_ starts at 0, so
    // this first choice is not taken for a repeated one.
    select(KFEscortModel::COMMON_CART);
    send::m_cross_yabiao_task_count_tos();
}

void KFEscortGetView::updateAdvanceCount(const std::vector<moxproto::p_yabiao_kv>& counts) {
    setText("left", fmt::format("剩余次数：{}", advancedLeft(counts)));
}

void KFEscortGetView::select(int cartType) {
    if (cartType == selected_) return;
    selected_ = cartType;
    for (int cart = 1; cart <= CARTS; ++cart) {
        auto& card = get<BaseLayer>(fmt::format("card{}", cart));
        const bool chosen = cart == cartType;
        card.setPicture("bg", chosen ? "#kfEscort/rightbg.png" : "#kfEscort/leftbg.png");
        card.get<Sprite>("figure").setGrey(!chosen);
        card.get<Sprite>("name").setGrey(!chosen);
        card.setShown({"mark"}, chosen);
    }
}

void KFEscortGetView::start() {
    if (selected_ == KFEscortModel::ADVANCED_CART) {
        const auto row = KFEscortModel::getEscortInfoByType(KFEscortModel::ADVANCED_CART);
        // Only the advanced cart's gold is checked here. A shortfall leaves the window open, so
        // the other cart can still be chosen; without a table row the check is skipped.
        if (row && myRole().gold_bind() < row->deposit_gold()) return ui::showTip("钻石不足！");
    }
    KFEscortController::m_cross_yabiao_start_tos(selected_, startNpcId_);
    close();
}
