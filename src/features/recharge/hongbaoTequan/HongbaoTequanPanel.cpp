/*
 * Shows the two privileges as cards with a button each. The view reads descriptions and states
 * from HongbaoTequanModel when it is built, and afterwards the model's signal updates the buttons
 * alone. A click looks up the state again and then claims through the controller, travels to an
 * NPC or opens the recharge panel.
 */
#include "features/recharge/hongbaoTequan/HongbaoTequanPanel.h"

#include "base/Text.h"
#include "features/recharge/hongbaoTequan/HongbaoTequanController.h"
#include "features/recharge/hongbaoTequan/HongbaoTequanModel.h"
#include "game/scene/Travel.h"
#include "game/util/Rewards.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/Dispatcher.h"
#include "ui/basics/Nodes.h"
#include "ui/basics/Stack.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/ScrollView.h"
#include "ui/tabs/TabHost.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/Labels.h"

namespace {

using HongbaoTequanPanelModel = HongbaoTequanModel;

constexpr int PRIVILEGES = 2;
/// Where a claimed second privilege leads.
constexpr int64_t FUYUN_NPC = 10005003;
constexpr float HONGBAO_TEQUAN_PANEL_CARD_WIDTH = 400, DESC_WIDTH = 360;
/// More than a privilege ever gives: what lies beyond is not drawn.
constexpr size_t HONGBAO_TEQUAN_PANEL_MOST_REWARDS = 20;

HongbaoTequanPanelModel& hongbaoTequanPanelModel() {
    return HongbaoTequanPanelModel::getInstance();
}

// Labels must match what usePrivilege does in the same state. Any code other than claimable or
// claimed reads as a call to recharge.
std::string getState(int64_t id, int32_t val) {
    if (val == CLAIM_CLAIMABLE) return "领取奖励";
    if (val == CLAIM_CLAIMED) return id == 1 ? "已领取" : "前往地图";
    return "前往充值";
}

// Takes the state at the click, not the one the button was made with, so a state pushed in between
// counts.
void usePrivilege(int64_t id) {
    switch (hongbaoTequanPanelModel().stateOf(id)) {
        case CLAIM_CLAIMABLE: return HongbaoTequanController::m_hongbao_tequan_fetch_tos(static_cast<int32_t>(id));
        case CLAIM_CLAIMED:
            // Ids run from 1 to PRIVILEGES, so this lets only the second privilege lead on to the
            // NPC; the first has nothing more to give once claimed.
            if (id != PRIVILEGES) return;
            if (Helper::isMyRoleCanFly())
                GameUtil::carryToNpcAndOpen(FUYUN_NPC);
            else
                GameUtil::findNpcAndOpen(FUYUN_NPC);
            return closePanel(EventType::OPEN_CLOSE_HONGBAOTEQUAN_VIEW);
        default:
            openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW);
            return closePanel(EventType::OPEN_CLOSE_HONGBAOTEQUAN_VIEW);
    }
}

std::string hongbaoTequanPanelCardName(int64_t id) {
    return "card" + text::number(id);
}

}  // namespace

void HongbaoTequanPanel::build() {
    setTitleTxt("福运");
    ui::placeTabs(*this, {{.label = "福运", .page = ui::pageOf<HongbaoTequanView>()}},
                  {.style = ui::TOP_TABS, .index = index_.value_or(1)});
}

void HongbaoTequanView::build() {
    // Read once for both cards; the signal watched below does not redraw the amounts still to pay.
    const int64_t pay = hongbaoTequanPanelModel().getTequanInfo().pay();
    for (int64_t id = 1; id <= PRIVILEGES; ++id) {
        auto& card = place(hongbaoTequanPanelCardName(id), ui::newView("HongbaoTequanPanel.card"));
        card.setPicture("bg", fmt::format("#fuyun/bg{}.png", id));
        const auto* row = hongbaoTequanPanelModel().getTequanClientById(id);
        // Without a description the card keeps just its background. Its button is still made, as
        // updateButtons expects both.
        if (!row) continue;
        // A privilege's description is rich text that the server writes for it.
        card.place("desc", ui::newHtmlLabel(HtmlUtil::fromServer(row->desc()), {.width = DESC_WIDTH, .fontSize = 18}));
        auto strip = ui::newRewardStrip(GameUtil::toItems(row->items()), {.limit = HONGBAO_TEQUAN_PANEL_MOST_REWARDS});
        // The area is as wide as its rewards, up to the card's width. A strip of 240 gives 240 and
        // moves left by 120 to sit around the layout's point; one of 520 gives 400 and scrolls.
        const float width = std::min(HONGBAO_TEQUAN_PANEL_CARD_WIDTH, strip->getContentSize().width);
        // The strip's size must be read before the strip is moved into the scroll view below.
        auto& items = card.place("items", ui::newScrollview({.direction = ui::Direction::Horizontal,
                                                             .size = {width, strip->getContentSize().height}}));
        items.setContent(std::move(strip));
        items.setPosition(items.getPosition() - Vec2{width / 2, 0});
        // With a price of 1000 and 300 paid, 700 is shown. Once the price is reached, the hint and
        // its picture are left out.
        const int64_t left = row->money() - pay;
        if (left <= 0) continue;
        card.place("left", ui::newRow(4, ui::newSpr("#fuyun/recharge.png"),
                                      ui::newLabelAtlas(text::number(left), {"number/fuyunnum.png"}),
                                      ui::newSpr(fmt::format("#fuyun/tip{}.png", id))));
        card.setPicture("zi", "#fuyun/zi.png");
    }
    for (int64_t id = 1; id <= PRIVILEGES; ++id)
        place(fmt::format("button{}", id),
              ui::newYellow1Button(getState(id, hongbaoTequanPanelModel().stateOf(id)), [id] { usePrivilege(id); }));
    watch(hongbaoTequanPanelModel().tequan_info_change, [this] { updateButtons(); });
    updateButtons();
}

// Runs at the end of build and on every state push; the buttons must exist by then, since they are
// fetched by name.
void HongbaoTequanView::updateButtons() {
    for (int64_t id = 1; id <= PRIVILEGES; ++id) {
        const int32_t state = hongbaoTequanPanelModel().stateOf(id);
        auto& button = get<UIButton>(fmt::format("button{}", id));
        button.setString(getState(id, state));
        // Only the first privilege is finished when claimed. The second stays clickable, because
        // its button then leads to the map.
        const bool grey = id == 1 && state == CLAIM_CLAIMED;
        button.setGrey(grey);
        button.enable(!grey);
    }
}
