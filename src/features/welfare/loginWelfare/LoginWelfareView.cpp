/*
 * Lays out the login welfare panel with a first look and then fills it from the model's state.
 * build() sets up the watch before it asks the server, so the answer finds it ready. A claim
 * changes nothing here by itself; the next state does.
 */
#include "features/welfare/loginWelfare/LoginWelfareView.h"

#include "base/Text.h"
#include "features/welfare/loginWelfare/LoginWelfareModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/login_welfare.send.h"
#include "ui/controls/ButtonKind.h"
#include "ui/text/Labels.h"

namespace {

/// The icon shows this item until the server has named the day's reward.
constexpr int64_t FIRST_REWARD = 21000101;

}  // namespace

void LoginWelfareView::build() {
    setTitleTxt("登录福利");
    auto& day = place("day", ui::newLabelAtlas("1", {"number/taozhuangtime.png", {22, 30}}));
    auto first = GoodsModel::create(FIRST_REWARD, 1);
    first->setGoodsBindState(first->itemConfig().bind());
    auto& icon = place("icon", ui::newGoodsIcon(first));
    auto& fetch = place("fetch", ui::newRed1Button("领取奖励", [this] { send::m_login_welfare_fetch_tos(goodsId_); }))
                      .kind(ButtonKind::Claims);
    // day, icon and fetch are references to placed controls, so the capture still holds after
    // build() returns; a plain local captured this way would not.
    watch(LoginWelfareModel::getInstance().state, [&, this](const auto& state) {
        if (!state) return;
        auto goods = GoodsModel::create(state->type_id(), state->num());
        // The bind flag comes from the state here, while the first look takes it from the item's
        // table row.
        goods->setGoodsBindState(state->bind());
        icon.setModel(goods);
        day.setString(text::number(state->day()));
        setText("name", goods->hasConfig() ? goods->itemConfig().name() + "×" + text::number(state->num()) : "");
        // The description is rich text that the server writes for the welfare item.
        setHtml("desc", HtmlUtil::fromServer(state->desc()));
        fetch.setString(state->can_fetch() ? "领取奖励" : "次日可领");
        fetch.setGrey(!state->can_fetch());
    });
    send::m_login_welfare_info_tos(goodsId_);
}
