/*
 * Builds the guardian's main panel, the donation dialog, the result box and the challenge's side
 * panel. The main panel first lays out empty rows and asks the server for the guardian; the reply
 * comes back as an event that fills the rows and decides which buttons work. Requests leave
 * through GuidePsController, and the dialogs close by their events. Widgets are found again by the
 * names they were placed under, so a name must match in both places.
 */
#include "features/guild/guardian/GuidePsViews.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/guardian/GuidePsController.h"
#include "features/guild/guardian/GuidePsEvents.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "game/role/RoleModel.h"
#include "proto/family_defensor.pb.h"
#include "tables/family_defensor_attr.h"
#include "ui/controls/EditBox.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/Dialogs.h"
#include "ui/windows/PanelsAhead.h"

namespace {

// Rows of one level block. The captions in build and the values in showLevel share this length and
// must keep the same order, since they are paired by index.
constexpr int ROWS = 7;
// Used for the checks before sending; the server works out the price from its own donate_unit
// setting, so the two have to agree.
constexpr int64_t INGOTS_PER_POINT = 10000;
/// The posts that may activate the guardian: the leader and the deputy.
constexpr int32_t HIGHEST_ACTIVATING_POST = FAMILY_TITLE_DEPUTY;
constexpr const char* ATTACK_CAPTIONS[] = {"攻击:", "仙力:", "巫力:"};

// The clamp keeps category() - 1 a valid index into ATTACK_CAPTIONS: 0 becomes 1 and 4 becomes 3.
int category() {
    return std::clamp(myRole().category(), 1, 3);
}

// Picks by the same category as the caption, so the number shown belongs to the attack named
// beside it.
int64_t attackOf(const gameconfig::family_defensor_attrRow& row) {
    switch (category()) {
        case 2: return row.magic();
        case 3: return row.daoshi();
        default: return row.attack();
    }
}

Markup guidePsViewsRules() {
    return HtmlUtil::lines(
        {"1、帮派等级达到6级可激活帮派守护神，获得守护神庇护",
         "2、只有帮派帮主、副帮主可通过挑战守护神激活，挑战失败无惩罚",
         "3、通过捐献元宝可以获得庇护值，庇护值提升至一定数值可提升守护等级，获得更高属性",
         "4、每日会消耗一定的庇护值作为庇护维护，庇护下降可能导致守护等级下降",
         "5、退出帮派以及帮派降级导致帮派守护神进入非激活状态，无法获得守护加成，庇护值以及每日消耗维持不变"});
}

}  // namespace

void GuidePsView::build() {
    setTitleTxt("帮派守护神");
    const char* captions[ROWS] = {
        "等级:", ATTACK_CAPTIONS[category() - 1], "伤害:", "免伤:", "战斗力:", "庇护值达到:", "每日消耗庇护:"};
    // Makes cur1 to cur7 and next1 to next7, the names that showLevel and infoCame look up.
    for (const char* block : {"cur", "next"})
        for (int i = 1; i <= ROWS; ++i) place(fmt::format("{}{}", block, i), ui::newValueLabel(captions[i - 1], ""));
    const auto* me = FamilyModel::getInstance().getFamilyMyinfo();
    // Without member data the post is 0, which activate() refuses. It is read once, as the panel
    // is built.
    myTitle_ = me ? me->title() : 0;
    place("help", ui::newCustomButton("#common/helpBtn.png", [] {
              ui::createIntroduceView("帮派守护神", guidePsViewsRules(), "GuidePsView.rules");
          }));
    place("activate", ui::newYellow1Button("激 活", [this] { activate(); }));
    place("value", ui::newValueLabel("当前庇护值:", "")).setVisible(false);
    place("donate", ui::opensPanel(ui::newGreen1Button("捐 献"), EventType::OPEN_CLOSE_DONATE_TIPS_VIEW));
    setText("hint", "庇护值可通过捐献元宝获得", ui::color::dim);
    setShown({"hint"}, false);
    // Listening starts before the request, so the reply finds its handler in place.
    listen<EventType::M_FAMILY_DEFENSOR_INFO_TOC>(&GuidePsView::infoCame);
    GuidePsController::m_family_defensor_info_tos();
}

void GuidePsView::activate() {
    if (myTitle_ < FAMILY_TITLE_LEADER || myTitle_ > HIGHEST_ACTIVATING_POST)
        return ui::showTip("只有帮主、副帮主才可以进行激活操作!");
    // Nothing is sent until the player confirms. The main panel then closes, and the activation
    // reply brings up the side panel.
    ui::confirm(
        "是否进入副本挑战守护神?",
        [] {
            GuidePsController::m_family_defensor_active_tos();
            closePanel(EventType::OPEN_CLOSE_GUIDE_PS_VIEW);
        },
        "surbtn");
}

void GuidePsView::showLevel(const std::string& block, int64_t level) {
    const auto row = gameconfig::family_defensor_attr().find(level);
    // A level without a row leaves the block's earlier text as it was.
    if (!row) return;
    const std::string values[ROWS] = {text::number(level),
                                      "+" + text::number(attackOf(*row)),
                                      "+" + text::number(row->amplify()),
                                      "+" + text::number(row->immune()),
                                      "+" + text::number(row->power()),
                                      text::number(row->need_value()),
                                      text::number(row->day_consumes_value())};
    for (int i = 1; i <= ROWS; ++i) get<MultiLabel>(fmt::format("{}{}", block, i)).setString(values[i - 1], 2);
}

void GuidePsView::infoCame(const moxproto::m_family_defensor_info_toc& reply) {
    const int64_t level = reply.level();
    showLevel("cur", level);
    // Levels count from 0 without gaps, so the last is one below the row count: with 11 rows,
    // level 10 is the top. There the next block is hidden and not filled, as no row follows.
    const bool atTop = level >= gameconfig::family_defensor_attr().allcount() - 1;
    setText("top", atTop ? "当前已达最高守护等级" : "", ui::color::red);
    for (int i = 1; i <= ROWS; ++i) get<Node>(fmt::format("next{}", i)).setVisible(!atTop);
    if (!atTop) showLevel("next", level + 1);
    setShown({"inactive"}, !reply.is_active());
    // Activation and donation exclude each other: a resting guardian offers the first, an active
    // one the second along with its value and the hint. The server likewise refuses gifts to a
    // guardian that is not active.
    const bool active = reply.is_active();
    auto& activateButton = get<UIButton>("activate");
    activateButton.enable(!active);
    activateButton.setGrey(active);
    activateButton.setVisible(!active);
    auto& donateButton = get<UIButton>("donate");
    donateButton.enable(active);
    donateButton.setGrey(!active);
    auto& value = get<MultiLabel>("value");
    value.setString(text::number(reply.current_value()), 2);
    value.setVisible(active);
    setShown({"hint"}, active);
}

void DonateTipsView::build() {
    setText("caption", "捐献元宝:", ui::color::def1);
    setText("rate", "1万元宝  =  1庇护值", ui::color::yellow);
    place("amount", ui::newEditBox({.size = {200, 44}}));
    setText("unit", "万", ui::color::def1);
    place("ok", ui::newGreen1Button("确 定", [this] { confirm(); }));
    place("cancel", ui::newRed1Button("取 消", [this] { onCloseClickedHandler(); }));
}

void DonateTipsView::onCloseClickedHandler() {
    closePanel(EventType::OPEN_CLOSE_DONATE_TIPS_VIEW);
}

void DonateTipsView::confirm() {
    auto& box = get<EditBox>("amount");
    // Each refusal also empties the box, so the player types the amount afresh.
    const auto refuse = [&box](const Markup& tip) {
        ui::showTip(tip);
        box.setString("");
    };
    const auto typed = text::toReal(box.getString());
    if (!typed || *typed == 0) return refuse("请输入要捐赠的元宝数额");
    // The box counts in units of 10000: 3 typed means 30000 ingots, while 0.5 gives 5000 and is
    // refused below, as is any negative number.
    const double ingots = *typed * INGOTS_PER_POINT;
    if (ingots < INGOTS_PER_POINT) return refuse("捐献元宝最小为10000");
    const auto& role = myRole();
    // One kind of ingots must cover the whole gift, as the server does not mix them: 20000 of each
    // kind does not pay for 30000.
    if (role.silver() < ingots && role.silver_bind() < ingots) return refuse("元宝不足");
    // Sends protection points, not ingots: 3 typed goes out as 3. The dialog closes without
    // waiting; the controller announces the success when the reply comes.
    GuidePsController::m_family_defensor_donate_tos(static_cast<int64_t>(*typed));
    onCloseClickedHandler();
}

// The outcome is taken from the request here because build has no access to it and needs it to
// choose the text.
GuidePsFinishView::GuidePsFinishView(const OpenCloseRequest& request)
    : BasePanel({.style = 3}), isActive_(optionsOf<EventType::OPEN_CLOSE_GUIDE_FINISH_VIEW>(request).is_active) {}

void GuidePsFinishView::build() {
    if (isActive_) {
        setText("result", "挑战成功，激活帮派守护神！", ui::color::green);
    } else {
        setText("result", "挑战失败，请提高战力再战！", ui::color::red);
    }
    place("ok", ui::newGreen1Button("确 定", [this] { onCloseClickedHandler(); }));
}

void GuidePsFinishView::onCloseClickedHandler() {
    closePanel(EventType::OPEN_CLOSE_GUIDE_FINISH_VIEW);
}

void GuidePsViewInfoView::build() {
    placeTimeLine({.prefix = "副本剩余时间:"});
    // The line is placed first, so it exists whenever a change of the end time calls showTimeLeft.
    watch(DungeonModel::getInstance().endTime, &GuidePsViewInfoView::showTimeLeft);
}

void GuidePsViewInfoView::showTimeLeft(int64_t endTime) {
    // The challenge's map has no time limit of its own: the line shows only an end time that the server gives.
    setShown({"time"}, endTime != 0);
    updateTime(endTime);
}
