/*
 * Draws the three tabs of the window from the model's records and the config tables. Each tab's
 * build() first runs the shared one, which places the growth line and the upgrade button and asks
 * for the record; then it draws what the model already holds and watches the signals for newer
 * records. updateView() looks up the current and the next row, turns them into GrowthLevel boxes
 * and hands them to showSteps(). A click on the upgrade changes nothing here until a new record
 * arrives through the model.
 */
#include "features/growth/guZhou/GuZhouPages.h"

#include <algorithm>

#include "base/Text.h"
#include "config/codes/RoleConstants.h"
#include "config/derived/Growth.h"
#include "config/derived/Recharge.h"
#include "game/animation/Effects.h"
#include "game/role/RoleModel.h"
#include "proto/guzhou.send.h"
#include "proto/qiege.send.h"
#include "proto/zhenyao.send.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/Tips.h"
#include "ui/text/Labels.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/NoThroughLayer.h"

namespace {

constexpr int64_t ZHENYAO_HELP = 175;
constexpr const char* LINE_EFFECT = "lineEffect";
// Each name serves as both the animation to play and the layout place to put it at.
constexpr const char* CUT_EFFECTS[] = {"qiegeeffect", "qiegeeffect2"};
// Parts of a MultiLabel count from 1: the caption is 1 and the number after it 2.
enum GuZhouPagesCostPart { AMOUNT = 2 };

GuZhouModel& guZhouPagesModel() {
    return GuZhouModel::getInstance();
}

// Values are in hundredths of a percent: 50 gives "0.5%" and 125 gives "1.25%".
std::string percentOf(int64_t value) {
    return text::number(static_cast<double>(value) / 100) + "%";
}

/// A table's effect text: each "%s" takes the value as a percent, left as it stands at 0; "%%" is a percent sign.
/// Nothing else in the text is a format.
Markup effectText(std::string_view desc, int64_t value) {
    const std::string percent = value > 0 ? percentOf(value) : "%s";
    std::string text;
    // Each round copies the text up to a percent sign, steps over the sign and looks at what
    // follows. With value 125, "a%sb%%c%d" becomes "a1.25%b%c%d": the sign of "%d" is kept and its
    // "d" is copied with the rest.
    for (size_t at; (at = desc.find('%')) != desc.npos;) {
        text += desc.substr(0, at);
        desc.remove_prefix(at + 1);
        if (desc.starts_with('s')) {
            text += percent;
            desc.remove_prefix(1);
        } else {
            text += '%';
            if (desc.starts_with('%')) desc.remove_prefix(1);
        }
    }
    return HtmlUtil::fromDesign(text += desc);
}

GrowthLevel attributesOf(int64_t attack, int64_t defence, int64_t hp, Markup effect = {}) {
    return {.lines = {{.value = attack, .caption = "攻击："},
                      {.value = defence, .caption = "双防："},
                      {.value = hp, .caption = "生命："}},
            .effect = std::move(effect)};
}

template <class Row>
GrowthLevel levelOf(const Row& row, int64_t hp, Markup effect) {
    return attributesOf(row.attack(), row.defence(), hp, std::move(effect));
}

/// A gu-curse or demon-seal level: the class's share of the attributes and the text that the add-on selects.
template <class Row>
std::optional<GrowthLevel> classLevelOf(const std::optional<Row>& row, bool addRate) {
    // No row gives no box, which at the top level is how showSteps() learns that there is no next
    // step.
    if (!row) return std::nullopt;
    return levelOf(*row, ofMyClass(row->hp()), effectText(addRate ? row->desc1() : row->desc(), row->value()));
}

}  // namespace

GuZhouLinePage::GuZhouLinePage(std::string layout, Line line)
    : BaseLayer({.layout = std::move(layout)}), line_(std::move(line)) {}

void GuZhouLinePage::build() {
    place("growth",
          ui::newGrowthLine(
              {.currentTitle = line_.currentTitle, .nextTitle = line_.nextTitle, .cost = {.caption = "消耗魔晶："}}));
    // The request is the click handler itself, so a click is sent without a look at the price; a
    // step that the role can't pay for is left to the server to refuse.
    place("upBtn", ui::newRed1Button("进阶", line_.upgradeRequest)).kind(ButtonKind::Changes);
    line_.infoRequest();
}

// Without a next step the button turns grey; without a current row, as for a level outside the
// table, an empty GrowthLevel is drawn in its place.
void GuZhouLinePage::showSteps(const std::optional<GrowthLevel>& current, const std::optional<GrowthLevel>& next,
                               int64_t star, int64_t jie) {
    growth().show(current.value_or(GrowthLevel{}), next, static_cast<int>(star));
    setText("jie", text::number(jie) + "阶");
    get<UIButton>("upBtn").setGrey(!next);
}

void GuZhouLinePage::showBigNumber(int64_t value) {
    // The lower bound keeps a minus sign out of the digits; 125 comes out as "1:25".
    std::string digits = text::number(static_cast<double>(std::max<int64_t>(value, 0)) / 100);
    std::ranges::replace(digits, '.', ':');
    place("bigNumber", ui::newLabelAtlas(digits, {.picture = "number/guZhouNum.png", .cell = {26, 36}}));
}

// The two requests have the same type, so the compiler won't catch a swap: the first is sent when
// the tab is built, the second on a click. Swapped, merely opening the tab would ask for an
// upgrade.
QiegeSubView::QiegeSubView()
    : GuZhouLinePage("QiegeSubView", {"切割属性", "切割升级", send::m_qiege_info_tos, send::m_qiege_upgrade_tos}) {}

void QiegeSubView::build() {
    GuZhouLinePage::build();
    for (const char* effect : CUT_EFFECTS) {
        AnimationManager::showEffect(effect, *this,
                                     {.position = layout().getPosition(effect, getContentSize()), .zOrder = -1});
    }
    updateView();
    watch(guZhouPagesModel().qiege_level_change, [this] { updateView(); });
}

void QiegeSubView::updateView() {
    const auto& record = guZhouPagesModel().getQiegeData();
    const auto row = GuZhouModel::cutRow(record);
    const auto next = GuZhouModel::nextCutRow(record);
    // A cut row has one life figure for every class, so it skips the ofMyClass() that the other
    // lines need.
    const auto levelOfCut = [](const gameconfig::qiegeRow& cut, Markup effect) {
        return levelOf(cut, cut.hp(), std::move(effect));
    };
    // Before the first star the line gives nothing yet, which its box says as the other lines' first rows do.
    std::optional<GrowthLevel> current = attributesOf(0, 0, 0), coming;
    if (row) current = levelOfCut(*row, effectText(row->desc(), 0));
    if (next) coming = levelOfCut(*next, effectText(next->desc(), next->value()));
    // With no row, the tier comes from the record itself: tier 0 with star 0 still reads "0阶".
    showSteps(current, coming, row ? row->star() : 0, row ? row->jie() : record.jie);
    // A star's row prices the step after it; before the first star, the first star's row does, as the server takes it.
    const auto& pricing = row ? row : next;
    growth().cost().show(MONEY_TYPE_MOJING, pricing ? pricing->cost_gold() : 0);
}

ZhenYaoSubView::ZhenYaoSubView()
    : GuZhouLinePage("ZhenYaoSubView",
                     {"镇妖印属性", "镇妖印升级", send::m_zhenyao_info_tos, send::m_zhenyao_upgrade_tos}) {}

void ZhenYaoSubView::build() {
    GuZhouLinePage::build();
    place("help", ui::newHelpButton(ZHENYAO_HELP));
    place("scoreCost", ui::newMultiLabel({{"需要镇妖积分："}, {"0", ui::color::green}}));
    place("scoreHeld", ui::newMultiLabel({{"拥有镇妖积分："}, {"0", ui::color::white}}));
    updateView();
    watch(guZhouPagesModel().zhenyao_level_change, [this] { updateView(); });
    // The points held can change without a new demon-seal record, and then only this second signal
    // tells of it. A record that moves the level fires both and draws twice, with the same result.
    watch(guZhouPagesModel().guzhou_data_change, [this] { updateView(); });
}

void ZhenYaoSubView::updateView() {
    const auto& record = guZhouPagesModel().getZyData();
    const auto row = gameconfig::zhenyao().find(record.level);
    const auto next = gameconfig::zhenyao().find(record.level + 1);
    const int64_t jie = row ? row->jie() : 0;
    showSteps(classLevelOf(row, record.add_rate), classLevelOf(next, record.add_rate), row ? row->star() : 0, jie);
    showBigNumber(row ? row->value() : 0);
    // Pictures are numbered from 1 and tiers from 0, so tier 0 takes picture 1; tier 10 would ask
    // for 11 and is held at 10.
    setPicture("name", fmt::format("#guZhou/zy_name{}.png", std::clamp<int64_t>(jie + 1, 1, 10)));
    setPicture("icon", fmt::format("#guZhou/zy_icon{}.png", std::clamp<int64_t>(jie + 1, 1, 10)));
    const int64_t cost = row ? row->cost_score() : 0;
    const int64_t held = GuZhouModel::zhenyaoScore();
    auto& costLine = get<MultiLabel>("scoreCost");
    costLine.setString(text::number(cost), AMOUNT);
    costLine.setTextColor(held >= cost ? ui::color::green : ui::color::red, AMOUNT);
    get<MultiLabel>("scoreHeld").setString(text::number(held), AMOUNT);
    setShown({"scoreCost"}, next.has_value());
}

GuZhouSubView::GuZhouSubView()
    : GuZhouLinePage("GuZhouSubView", {"蛊咒属性", "蛊咒升级", send::m_guzhou_info_tos, send::m_guzhou_upgrade_tos}) {}

void GuZhouSubView::build() {
    GuZhouLinePage::build();
    place("skill", ui::newCustomButton("#guZhou/skill.png", [this] { showSkillNote(); })).leadsToAView();
    // Read once, when the tab is built; a role whose VIP level has no row or no bonus gets no
    // label.
    const auto* vip = gameconfig::superVipVOByLevel().find(myRole().super_vip_level());
    if (vip && vip->add_guzhou_damage() > 0) {
        place("vipBonus", ui::newMultiLabel({{"+" + percentOf(vip->add_guzhou_damage()), ui::color::green},
                                             {"(至尊VIP加成)", ui::color::green}}));
    }
    updateView();
    watch(guZhouPagesModel().gozhou_level_change, [this] { updateView(); });
}

void GuZhouSubView::updateView() {
    const auto& record = guZhouPagesModel().getData();
    const auto row = gameconfig::guzhou().find(record.level);
    const auto next = gameconfig::guzhou().find(record.level + 1);
    const int64_t jie = row ? row->jie() : 0;
    showSteps(classLevelOf(row, record.add_rate), classLevelOf(next, record.add_rate), row ? row->star() : 0, jie);
    growth().cost().show(MONEY_TYPE_MOJING, row ? row->cost_gold() : 0);
    showBigNumber(row ? row->value() : 0);
    setPicture("name", fmt::format("#guZhou/gz_name{}.png", std::clamp<int64_t>(jie + 1, 1, 11)));
    get<UIButton>("skill").setGreyEffect(!record.add_rate);
    // Removed before the check, so that a row without an animation clears the old one as well, and
    // repeated updates don't pile up copies.
    removeChildByName(LINE_EFFECT);
    if (row && !row->effAniName().empty()) {
        AnimationManager::showEffect(row->effAniName(), *this,
                                     {.position = layout().getPosition("effect", getContentSize())})
            .setName(LINE_EFFECT);
    }
}

void GuZhouSubView::showSkillNote() {
    auto& note = place("note", ui::newNoThroughLayer({.outclose = true, .layout = "GuZhouSubView.skillNote"}));
    note.setText("title", "技能说明");
    note.setText("name", "技能名称：天蚕变");
    note.setText("need", "激活需求：天蚕丹");
    note.setText("descTitle", "技能说明：");
    note.setText("desc", "触发超级蛊咒几率增幅100%！");
    // Once the add-on is active there is nothing left to buy. Until then the button only shows a
    // tip and sends nothing.
    if (guZhouPagesModel().getData().add_rate) return;
    note.place("buy", ui::newRed1Button("购买", [] { ui::showTip("天蚕丹首次赞助可获得"); })).kind(ButtonKind::Buys);
}
