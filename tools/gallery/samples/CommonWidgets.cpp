/*
 * Shows shared widgets on their own, without a feature that opens them: banners, floating icons,
 * menus, dialogs, results and a side panel's frame. Two panels are made just for the gallery; the
 * other functions call the widgets' own helpers with fixed texts and values. Each sample opens its
 * widget straight from its open callback, except the last, whose request carries the options. The
 * callbacks use the layers and tables of a running client, so they must not be called earlier.
 */
#include "config/derived/Icons.h"
#include "gallery/Samples.h"
#include "game/util/Decorations.h"
#include "game/widgets/FloatingWindow.h"
#include "game/widgets/PlayerMenu.h"
#include "game/widgets/ResultPanel.h"
#include "game/widgets/money/MoneyLabel.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "game/widgets/sidePanel/KillConditions.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "tables/gameDesc.h"
#include "tables/itemVO.h"
#include "tables/monsterVO.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/LblBtnLineView.h"
#include "ui/notices/BroadcastMessage.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/Dialogs.h"
#include "ui/windows/DropDownMenu.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/TopWindows.h"

namespace gallery {
namespace {

// Fills the frame of a side panel with one of each part: a clock, a list of kills and a button.
class SampleSidePanel : public FbBaseView {
    void build() override {
        placeTimeLine();
        // 754 seconds ahead of the server's clock, so 12 minutes and 34 seconds are left.
        updateTime(gameGlobal().serverTime + 754);
        // The table's first monster will do, so no particular number has to exist in it; the table
        // must not be empty.
        const int64_t monster = (*gameconfig::monsterVO().begin()).typeid_();
        // The first entry has both its counts at 5; the second has 0 for its monster, and its
        // counts, 20 and 3, differ.
        setHtml("kills", killLines(std::array<MonsterProgress, 2>{{{monster, 5, 5}, {0, 20, 3}}}));
        place("next", ui::newYellow1Button("下一关"));
    }
};

/// The widgets that are too small for a page of their own.
class SmallWidgetsView : public BasePanel {
    void build() override {
        setTitleTxt("通用控件");
        place("money", ui::newMoneyBar({.showGold = true,
                                        .showMojing = true,
                                        .showSilver = true,
                                        .gap = 235,
                                        .style = {.bg = MoneyLabelStyle::DEFAULT_BG}}));
        place("price", ui::newMoneyLabel(MONEY_TYPE_BGOLD, 888, {.size = {100, 36}}));
        place("link", Node::make<LblBtnLineView>(LblBtnLineOptions{.text = "查看排行"}));
        place("svip", GameUtil::getSVipNode(3));
        GameUtil::addEffToBtn(place("glowing", ui::newYellow1Button("领取")));
        // One pointer for each direction from 1 to 6, in the places pointer1 to pointer6. The
        // fifth also takes the longer text and the yueka look.
        for (int dir = 1; dir <= 6; ++dir) {
            const bool rich = dir == 5;
            place("pointer" + std::to_string(dir),
                  ui::newGuideTip({.dir = dir, .say = rich ? "月卡即将到期,可重新购买！" : "点击这里", .yueka = rich}));
        }
    }
};

void showSidePanel(LocalWorld&) {
    // Where and at the scale its opener would show it.
    Node& layer = LayerManager::uiLayer();
    // A map that has such a panel hides the quest tracker, whose place it takes and which is drawn over it; the city
    // has none, so the sample hides it as such a map would.
    if (Node* tracker = layer.findByName("questTracker")) tracker->setVisible(false);
    auto panel = Node::make<SampleSidePanel>();
    // Has to come before the panel is handed over: after the move the pointer is empty.
    ui::drawBesideHudParts(*panel);
    // The offset is scaled with the HUD, the layer's height is not: with a height of 720, an
    // offset of {10, -100} and a scale of 1.5 the top left corner lies at {15, 570}.
    ui::addChild(layer, std::move(panel),
                 Vec2{0, layer.getHeight()} + FbBaseView::rules().offset * VisibleRect::hudScale(), anchor::TOP_LEFT,
                 FbBaseView::rules().zOrder);
}

void showSmallWidgets(LocalWorld&) {
    PanelManager::pushView(std::make_unique<SmallWidgetsView>());
}

void showBanners(LocalWorld& world) {
    BroadcastMessage::addMsg("恭喜<font color='#6fe06a'>霜原剑客</font>击败了世界首领", 2.4f);
    BroadcastMessageVer::addMsg("攻城战将在<font color='#ff5a4a'>5分钟</font>后开始");
    // Moves the clock on, so that the picture isn't of the very instant at which the banners were
    // added.
    world.advance(0.6);
}

void showFunctionWindow(LocalWorld&) {
    // The filter lets through the icon whose key is forge and drops the rest of the table.
    ui::createFloatingWindow3({gameconfig::funcBottomIcons(), [](const std::string& key) { return key == "forge"; }},
                              60, {.parentPos = {800, 300}, .tItemSize = {65, 70}});
}

void showFloatingWindow(LocalWorld&) {
    // One icon glows, one has a red point and one is plain, so each look is seen.
    ui::createFloatingWindow({{.pictures = {"#mainui/mainui_baozang.png"}, .glows = true},
                              {.pictures = {"#mainui/mainui_yueka.png"}, .redPoint = true},
                              {.pictures = {"#mainui/mainui_tower.png"}}},
                             60, {.parentPos = {500, 560}, .tItemSize = {76, 76}, .col = 3, .isNeedRotate = true});
}

void showRules(LocalWorld&) {
    const auto help = gameconfig::gameDesc().at(26);
    ui::createIntroduceView(help.name(), HtmlUtil::fromDesign(help.desc()));
}

void showTimeDialog(LocalWorld&) {
    ui::createTimeDialog({.time = 5, .msg = "5秒后自动传送回任务NPC", .confirm = {"立即传送"}});
}

void showMenu(LocalWorld&) {
    ui::showDropDownMenu({560, 500}, {.names = {"查看信息", "私聊", "加为好友", "赠送鲜花", "复制名字"}});
}

void showPlayerMenu(LocalWorld&) {
    using namespace PlayerActions;
    // The last entry stands beside the ready-made actions to show that a menu takes entries of its
    // own; its handler does nothing.
    ui::showPlayerMenu({560, 500}, {.role_id = 7, .role_name = "寒江雪"},
                       {talk(), look(), befriend(), mail(), flowers(), {"移除战队", [](const OtherRole&) {}}});
}

void showResult(bool isWin) {
    // One item serves all three rewards, in counts of 5, 2 and 1; the table must have at least
    // one.
    const int64_t item = (*gameconfig::itemVO().begin()).typeid_();
    ui::openOnTop(Node::make<ResultPanel>(ResultPanelOptions{
        .isWin = isWin,
        .message = isWin ? "恭喜您所在的帮派在本轮争霸赛中获得胜利！" : "很遗憾，您所在帮派在本轮争霸赛被击败！",
        .lines = {{"获得帮派威望值：", "120"}, {"个人排名：", "3"}, {"个人积分：", "1200"}},
        .rewards = {{item, 5}, {item, 2}, {item, 1}},
        .leaveIn = 30}));
}

void showOtherMenus(LocalWorld&) {
    using enum DropDownMenuOptions::Style;
    ui::showDropDownMenu({330, 500},
                         {.style = Buttons, .names = {"#common/fontConfirm.png", "#common/fontCancel.png"}});
    ui::showDropDownMenu({780, 500},
                         {.style = Plain, .names = {"取消回收"}, .options = {.bgPath = "#common/btn_yellow1_1.png"}});
    // Six entries of 50 make 300, more than the 250 that are visible, so this menu has something
    // to scroll.
    ui::showDropDownMenu({500, 500}, {.style = Custom,
                                      .names = {"100钻石", "200钻石", "500钻石", "1000钻石", "2000钻石", "5000钻石"},
                                      .options = {.itemsize = {230, 50},
                                                  .visiblesize = {230, 250},
                                                  .bgPath = "#common/middleBj.png",
                                                  .lightPath = "#common/goodsBjSelected.png",
                                                  .itemBgPath = "#common/listBg.png"}});
}

const Samples commonWidgetsSamples{
    // The frame alone, shown in the city in the quest tracker's place.
    {.name = "SampleSidePanel", .open = showSidePanel},
    {.name = "SmallWidgetsView", .open = showSmallWidgets},
    {.name = "BroadcastMessage", .view = "broadcastBox", .open = showBanners},
    {.name = "FloatingWindow", .open = showFloatingWindow},
    {.name = "FloatingWindow3", .open = showFunctionWindow},
    {.name = "IntroduceView", .open = showRules},
    {.name = "TimeDialog", .open = showTimeDialog},
    {.name = "DropDownMenu", .open = showMenu},
    {.name = "DropDownMenu.styles", .open = showOtherMenus},
    {.name = "DropDownMenu.player", .open = showPlayerMenu},
    {.name = "ResultPanel", .open = [](LocalWorld&) { showResult(true); }},
    {.name = "ResultPanel.loss", .open = [](LocalWorld&) { showResult(false); }},
    {.name = "GuideGetItemView",
     .request = {.options =
                     std::vector<ItemSource>{
                         {"在商城中购买", "前往购买"}, {"挑战材料副本", "前往挑战"}, {"击败世界首领", "前往击杀"}}}},
};

}  // namespace
}  // namespace gallery
