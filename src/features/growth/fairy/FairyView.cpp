/*
 * Draws the fairy's window from the model's record and the config tables, and sends the request
 * for an upgrade. The page places its lasting controls once, draws what the model holds already,
 * then watches the model's signal and asks the server for a record, whose arrival draws the page
 * again. A tap on a skill opens a note about it, which may lead on to the quick-buy dialog.
 */
#include "features/growth/fairy/FairyView.h"

#include <algorithm>

#include "base/Text.h"
#include "config/codes/RoleConstants.h"
#include "config/derived/Shops.h"
#include "features/growth/fairy/FairyModel.h"
#include "game/items/BagModel.h"
#include "game/items/ShopEvents.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/widgets/GrowthLine.h"
#include "proto/fairy.send.h"
#include "runtime/events/Dispatcher.h"
#include "tables/fairy_add.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/tabs/TabHost.h"
#include "ui/text/Labels.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/NoThroughLayer.h"

namespace {

constexpr int64_t FAIRY_VIEW_HELP_TEXT = 174;
constexpr int BLESSING = 1, WISH = 2, SURE_DROP = 3;
constexpr int64_t FAIRY_VIEW_WHOLE = 10000;
constexpr int64_t TIER_LOOKS = 10;
enum FairyViewPart { FAIRY_VIEW_VALUE = 2 };

FairyModel& fairyViewModel() {
    return FairyModel::getInstance();
}

// Takes hundredths of a percent, so 400 reads 4%; dividing as a double keeps the fraction of a
// value such as 450.
std::string percentOf(double hundredths) {
    return text::number(hundredths / 100) + "%";
}

// The wish bonus is a share, in ten-thousandths, of the level's own chance: with a show_rate of
// 400, a bonus of 5000 adds 400 * 5000 / 10000 = 200, and the line reads 4%+2%. The sure drop adds
// nothing to the red envelope's chance but replaces it with 100%, whatever the bonus value is, as
// long as it is not 0.
GrowthLevel levelOf(const gameconfig::fairyRow& row) {
    const int64_t wish = fairyViewModel().skillBonus(WISH);
    std::string summon = percentOf(static_cast<double>(row.show_rate()));
    if (wish != 0)
        summon += "+" + percentOf(static_cast<double>(row.show_rate()) * static_cast<double>(wish) / FAIRY_VIEW_WHOLE);
    const std::string drop =
        fairyViewModel().skillBonus(SURE_DROP) != 0 ? "100%" : percentOf(static_cast<double>(row.show_red_rate()));
    return {.lines = {{.value = row.attack(), .caption = "攻击："}},
            .effect = HtmlUtil::lines(
                {HtmlUtil::escape("召唤仙女概率：" + summon), HtmlUtil::escape("红包掉落概率：" + drop)})};
}

// The picture's number is jie + 1, held within 1 to 10: jie 0 takes picture 1, and both 9 and 12
// take picture 10, so a tier beyond the last picture still has a look.
std::string lookOf(const char* kind, int64_t jie) {
    return fmt::format("#fairy/{}{}.png", kind, std::clamp<int64_t>(jie + 1, 1, TIER_LOOKS));
}

// Goods that the shop table does not offer open nothing.
void quickBuy(int64_t goodsId) {
    if (const auto* offer = gameconfig::shop3().find(goodsId))
        openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(*offer, false));
}

}  // namespace

void FairyPanel::build() {
    setTitleTxt("仙女");
    ui::placeTabs(
        *this,
        {{.label = "仙女属性", .page = ui::pageOf<FairyView>(), .badge = [] { return fairyViewModel().isNotice(); }}},
        {.style = ui::SIDE_TABS, .tabSize = {57, 112}});
}

void FairyView::build() {
    place("help", ui::newHelpButton(FAIRY_VIEW_HELP_TEXT));
    for (int skill = 1; skill <= FairyModel::SKILLS; ++skill) {
        place(fmt::format("skill{}", skill),
              ui::newCustomButton(fmt::format("#fairy/skill{}.png", skill), [this, skill] { showSkillNote(skill); }))
            .leadsToAView();
    }
    place("left", ui::newMultiLabel({{"今日剩余召唤次数："}, {"0", ui::color::green}}));
    // The summon and red-envelope lines wrap at the higher levels and with the skills: they stand right under the
    // attack, where the boxes have room for four lines.
    place("growth", ui::newGrowthLine({.currentTitle = "当前附加人物属性",
                                       .nextTitle = "下级附加人物属性",
                                       .layout = "FairyView.growthLine",
                                       .cost = {.caption = "消耗钻石："}}));
    place("upBtn", ui::newRed1Button("升级", send::m_fairy_upgrade_tos)).kind(ButtonKind::Changes);
    // Comes after every place() above, because refresh() fetches the skill buttons, the label, the
    // growth line and the upgrade button by name.
    refresh();
    watch(fairyViewModel().m_fairy_info_toc, [this] { refresh(); });
    send::m_fairy_info_tos();
}

void FairyView::refresh() {
    const auto& record = fairyViewModel().getFairyInfo();
    const auto row = gameconfig::fairy().find(record.level());
    // Widened before the addition, so that the largest 32-bit level cannot overflow.
    const auto next = gameconfig::fairy().find(static_cast<int64_t>(record.level()) + 1);
    for (int skill = 1; skill <= FairyModel::SKILLS; ++skill)
        get<UIButton>(fmt::format("skill{}", skill)).setGreyEffect(!fairyViewModel().isSkillOn(skill));

    const int64_t blessing = fairyViewModel().skillBonus(BLESSING);
    const int64_t calls = row ? row->call_count() : 0;
    const std::string daily = text::number(calls) + (blessing != 0 ? ":" + text::number(blessing) : "");
    place("calls", ui::newLabelAtlas(daily, {.picture = "number/fairyNum.png", .cell = {22, 30}}));
    // The blessing's extra summons count towards what is left: 5 a day, 2 extra and none used
    // leave 7, while 5 without the skill and 2 used leave 3. Only the label's second part, the
    // green number, changes.
    get<MultiLabel>("left").setString(text::number(calls + blessing - record.call_count()), FAIRY_VIEW_VALUE);

    auto& line = get<GrowthLine>("growth");
    // A level without a row shows an empty effect and no stars; a missing next row is passed on as
    // nullopt, which marks the top level.
    line.show(row ? levelOf(*row) : GrowthLevel{}, next ? std::optional(levelOf(*next)) : std::nullopt,
              row ? static_cast<int>(row->star()) : 0);
    line.cost().show(MONEY_TYPE_BGOLD, row ? row->cost_gold() : 0);
    get<UIButton>("upBtn").setGrey(!next);

    const int64_t jie = row ? row->jie() : 0;
    // Before the first record arrives the model holds a default one at level 0, whose row would
    // pass for the real state, so the role's own combat power is shown instead.
    const int64_t power = fairyViewModel().hasRecord() && row ? row->power() : myRole().combat_power();
    place("power", ui::newLabelAtlas(text::number(power), {"number/powernum.png"}));
    setText("jie", text::number(jie) + "阶");
    setPicture("name", lookOf("name", jie));
    setPicture("figure", lookOf("figure", jie));
}

void FairyView::showSkillNote(int skill) {
    // The buttons are a fixed three, whatever the table's length, so the row number is checked
    // before the row is read.
    if (skill > gameconfig::fairy_add().allcount()) return;
    const auto row = gameconfig::fairy_add().atRowNumber(skill);
    auto& note = place("note", ui::newNoThroughLayer({.outclose = true, .layout = "FairyView.skillNote"}));
    note.setText("title", "技能说明");
    note.setText("name", "技能名称：" + row.name());
    note.setText("need", "激活需求：" + GameUtil::getItemName(row.typeid_()));
    note.setText("descTitle", "技能说明：");
    note.setHtml("desc", HtmlUtil::fromDesign(row.desc()));
    const auto* offer = gameconfig::shop3().find(row.goodsId());
    auto& bag = BagModel::getInstance();
    // The item may be held under the type id of the skill's row or under that of the shop's offer;
    // either counts. The offer is tested first, as it is null for goods the shop lacks.
    const bool held = bag.getAllGoodsBy410(row.typeid_()) > 0 || (offer && bag.getAllGoodsBy410(offer->typeId()) > 0);
    if (fairyViewModel().isSkillOn(skill) || held) return;
    // The callback outlives this method, so it keeps the goods id by value and the note by handle.
    note.place("buy", ui::newRed1Button("购买",
                                        [goodsId = row.goodsId(), handle = Handle<Node>(note)] {
                                            ui::removeSelf(handle);
                                            quickBuy(goodsId);
                                        }))
        .kind(ButtonKind::Buys);
}
