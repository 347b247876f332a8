/*
 * Builds the panels around a role's faction: the NPC's entry panel, which leads a role without a
 * faction to choosing and one that has a faction to changing, and the two panels it opens.
 * Choosing and changing end in the same request, m_role2_faction_tos, sent once the player has
 * confirmed. The change panel first fills itself from the role's own data, then asks the server
 * for the cool-down, and update_cd corrects the time and decides whether the cost or the free note
 * is shown. Help texts, costs and the cool-down's length come from the design tables.
 */
#include "features/faction/faction/FactionViews.h"

#include "base/Text.h"
#include "features/faction/faction/FactionController.h"
#include "features/faction/faction/FactionModel.h"
#include "features/guild/family/FamilyModel.h"
#include "features/quests/guide/GuideRegistry.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "tables/gameDesc.h"
#include "tables/misc_config.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/ScrollText.h"
#include "ui/notices/GuideTip.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int64_t NPC_HELP = 164, CHANGE_HELP = 165;
// The server reads this 0 by the sender's state: a random faction for a role that has none, the
// other faction for a role that has one. FactionChangeView::doAction relies on the second reading.
constexpr int RANDOM_FACTION = 0;

Markup helpText(int64_t row) {
    const auto desc = gameconfig::gameDesc().find(row);
    return desc ? HtmlUtil::fromDesign(desc->desc()) : Markup{};
}

// A missing row gives an empty list, so a bonus or material cost without a setting is simply not
// shown.
ItemList itemsSetting(const char* key) {
    const auto row = gameconfig::misc_config().find(key);
    return row ? row->value().asItems() : ItemList{};
}

int64_t numberSetting(const char* key) {
    const auto row = gameconfig::misc_config().find(key);
    return row ? row->value().asInt() : 0;
}

bool isLeader() {
    return FamilyModel::getInstance().isMasterHead();
}

void askFirst(Markup question, std::function<void()> onConfirm, const char* tag) {
    ui::createAlertView({.desc = std::move(question),
                         .btns = {{"取消"}, {"确定", std::move(onConfirm)}},
                         .alertTag = tag,
                         .needCheckBox = false});
}

}  // namespace

void closeAskingWithoutFaction(EventType closeEvent) {
    if (myRole().faction_id() != FACTION_NONE) return closePanel(closeEvent);
    askFirst(
        "未加入阵营将无法参与帮派及阵营活动，是否关闭？", [closeEvent] { closePanel(closeEvent); }, "sureBtn");
}

// --- The NPC's panel

void FactionNpcView::build() {
    setTitleTxt("阵 营");
    place("help", ui::newScrollText(helpText(NPC_HELP)));
    if (myRole().faction_id() != FACTION_NONE) {
        place("action", ui::newGreen1Button("转换阵营", [] {
                  openPanel(EventType::OPEN_FACTION_CHANGE_VIEW);
                  closePanel(EventType::OPEN_FACTION_NPC_VIEW);
              }));
        return;
    }
    auto& choose = place("action", ui::newGreen1Button("选择阵营", [this] {
                             removeChildByName("guideTip");
                             openPanel(EventType::OPEN_FACTION_CHOOSE_VIEW);
                             closePanel(EventType::OPEN_FACTION_NPC_VIEW);
                         }));
    // The name is given on this branch only, so for a role with a faction setGuideObject finds no
    // button and places no tip.
    choose.setName("btnFaction");
}

void FactionNpcView::setGuideObject() {
    Node* button = find("btnFaction");
    if (!button) return;
    GuideRegistry::getInstance().setGuideObject("FactionNpcView", *button, "btnFaction");
    place("guideTip", ui::newGuideTip({.dir = 2, .say = "点击选择阵营"}));
}

void FactionNpcView::onCloseClickedHandler() {
    closeAskingWithoutFaction(EventType::OPEN_FACTION_NPC_VIEW);
}

// --- Choosing

void FactionChooseView::build() {
    setTitleTxt("选择阵营");
    place("demon", ui::newGreen1Button("加入魔族", [this] { doAction(FACTION_DEMON); }));
    place("god", ui::newGreen1Button("加入神族", [this] { doAction(FACTION_GOD); }));
    place("random", ui::newYellow1Button("随机加入", [this] { doAction(RANDOM_FACTION); }));
    const ItemList bonus = itemsSetting("change_faction_gains_item");
    // Shows the first item of the setting only, however many the setting lists.
    if (!bonus.empty()) place("bonus", ui::newGoodsIcon(bonus.front()));
}

void FactionChooseView::doAction(int factionId) {
    // For a guild's leader the server moves the whole guild, so the question has to say so.
    const bool whole = isLeader();
    Markup question = factionId == RANDOM_FACTION
                          ? (whole ? Markup("是否全帮派随机加入阵营") : Markup("是否随机加入阵营"))
                          : HtmlUtil::escape((whole ? "是否全帮派加入" : "是否加入") + factionName(factionId));
    askFirst(
        std::move(question), [factionId] { FactionController::m_role2_faction_tos(factionId); }, "FactionChooseView");
}

void FactionChooseView::onCloseClickedHandler() {
    closeAskingWithoutFaction(EventType::OPEN_FACTION_CHOOSE_VIEW);
}

// --- Changing

void FactionChangeView::build() {
    setTitleTxt("转换阵营");
    // The picture is of the faction the role would go to: a demon role sees the god faction's.
    setPicture("backdrop", myRole().faction_id() == FACTION_DEMON ? "#faction/god.png" : "#faction/demon.png");
    place("help", ui::newScrollText(helpText(CHANGE_HELP)));
    isLeader_ = isLeader();
    // Kept at 1 or more, so that a member list that is still empty cannot bring the shown cost
    // down to zero.
    members_ = isLeader_ ? std::max<int64_t>(FamilyModel::getInstance().getFamilyMembers().size(), 1) : 1;
    showCosts();
    // Both stay hidden until update_cd, because whether the change is free depends on the count of
    // changes that the server's reply brings.
    setShown({"costs", "free"}, false);
    setText("cd", "无", ui::color::def1);
    place("action", ui::newGreen1Button("转换阵营", [this] { doAction(); }));
    // A first value from the role's own data: a last change at 1000 and a limit of 600 give an end
    // at 1600. The reply to the request below replaces it.
    update_time(myRole().base().last_faction_time() + numberSetting("change_faction_limit_time"));
    FactionController::m_role2_faction_info_tos();
}

void FactionChangeView::showCosts() {
    auto& costs = place("costs", ui::newColumn(8));
    // Each member is paid for: a price of 100 with 5 members shows 500, and the materials below
    // are multiplied in the same way.
    const int64_t silver = numberSetting("change_faction_cost_silver") * members_;
    costs.addItem(
        ui::newMultiLabel({{"消耗元宝："}, {text::number(silver), ui::metColor(silver <= myRole().allSilver())}}));
    auto items = ui::newRow(12, ui::newLabel("消耗材料："));
    for (const config::Item& cost : itemsSetting("change_faction_cost_item")) {
        const int64_t need = cost.num * members_, held = BagModel::getInstance().getAllGoodsBy410(cost.typeid_);
        items->addItem(ui::newGoodsIcon(config::Item{cost.typeid_, 0}, 0.6f));
        items->addItem(
            ui::newLabel(text::number(held) + "/" + text::number(need), ui::FONT_SIZE, ui::metColor(need <= held)));
    }
    costs.addItem(std::move(items));
}

void FactionChangeView::update_cd(int64_t cd, int64_t changeTimes) {
    update_time(gameGlobal().serverTime + cd);
    // Mirrors payForChange on the server: a leader pays even for the first change, anyone else
    // from the second on. Without leadership, changeTimes 0 shows the free note and 1 shows the
    // costs.
    const bool pays = isLeader_ || changeTimes > 0;
    setShown({"costs"}, pays);
    setShown({"free"}, !pays);
}

void FactionChangeView::update_time(int64_t endTime) {
    // An end equal to the current time counts as over. The countdown is stopped first, or one
    // still running from an earlier end would write its seconds over the text.
    if (endTime <= gameGlobal().serverTime) {
        countdown_.stop();
        setText("cd", "无", ui::color::def1);
        return;
    }
    countdown_.until(endTime, {.onSecond = [this](int64_t left) { update_schedule(left); },
                               .onEnd = [this] { setText("cd", "无", ui::color::def1); }});
}

void FactionChangeView::update_schedule(int64_t secondsLeft) {
    setText("cd", GameUtil::secondFormatTime(secondsLeft), ui::color::red);
}

void FactionChangeView::doAction() {
    if (myRole().faction_id() == FACTION_NONE) return;
    const bool inGuild = myRole().family_id() > 0;
    // Membership is read at the click, while leadership is the value taken in build, the same one
    // the shown cost was worked out with.
    if (inGuild && !isLeader_) return ui::showTip("转换阵营，请先退出帮派");
    askFirst(
        inGuild ? Markup("是否全帮派转换阵营？") : Markup("是否转换阵营？"),
        [] { FactionController::m_role2_faction_tos(RANDOM_FACTION); }, "FactionChangeView");
}
