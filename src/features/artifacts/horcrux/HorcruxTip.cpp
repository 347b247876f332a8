/*
 * Builds the tip of one soul artifact and works out its element bonus, both as a percentage and as
 * a change in combat power. The open request is first turned into a record, and the rest is read
 * from that record, the type and level tables and the model's settings. Percentage and power
 * classify the artifact through the same rating, so they agree on whether its element is best,
 * worst or neither.
 */
#include "features/artifacts/horcrux/HorcruxTip.h"

#include "base/Text.h"
#include "features/artifacts/horcrux/HorcruxController.h"
#include "features/artifacts/horcrux/HorcruxGrid.h"
#include "features/artifacts/horcrux/HorcruxModel.h"
#include "game/items/ShowGoodsEvents.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/chat.send.h"
#include "runtime/events/Dispatcher.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"

namespace {

using Element = soulArtifactElements::Rating;

Element elementOf(const SoulArtifactRecord& record) {
    return soulArtifactElements::ratingOf(record.typeid_, record.wuxing);
}

// Zero gets "+", while minus forces "-" whatever the value, so 0 with minus gives "-0". Printing
// the magnitude keeps a negative value from carrying two signs.
std::string signedNumber(int64_t value, bool minus = false) {
    return (value < 0 || minus ? "-" : "+") + text::number(value < 0 ? -value : value);
}

// Without goods an empty record comes back, and build then leaves blank what its lookups don't
// find. The element comes from the request's data, not from the goods, and counts as 0 when
// absent.
SoulArtifactRecord recordOf(const OpenCloseRequest& request) {
    const GoodsPtr goods = optionsOf<EventType::OPEN_CLOSE_HUNQI_GOODS_TIPS_VIEW>(request);
    if (!goods) return {};
    const GoodsRecord& record = goods->p_goods();
    return {.typeid_ = goods->typeId(),
            .type = static_cast<int>(goods->kind()),
            .reinforce_result = record.reinforce_result,
            .wuxing = static_cast<int>(request.data.value_or(0)),
            .bind = record.bind,
            .loadposition = record.loadposition};
}

}  // namespace

// The settings are percentages with 100 as no change: an optimal_add of 110 gives "(+10%)", a
// worst_add of 90 gives "(-10%)". For neither element the value may lie on either side of 100, so
// its sign is worked out: 95 gives "(-5%)".
std::string horcruxBonusText(const SoulArtifactRecord& record) {
    const auto basic = HorcruxModel::settings();
    switch (elementOf(record)) {
        case Element::Optimal: return "(+" + text::number(basic.optimal_add() - 100) + "%)";
        case Element::Worst: return "(-" + text::number(100 - basic.worst_add()) + "%)";
        case Element::Neither: return "(" + signedNumber(basic.general_add() - 100) + "%)";
    }
    return {};
}

PowerBonus horcruxPowerBonus(const SoulArtifactRecord& record) {
    const Element element = elementOf(record);
    const int64_t bonus = soulArtifactElements::bonusOf(element, HorcruxModel::getCurHunQiPower(record));
    // The worst element's loss is red even where it rounds to nothing.
    const bool loss = element == Element::Worst || bonus < 0;
    // The minus is forced for the worst element, so a loss rounded to 0 reads "-0", in line with
    // its red.
    return {signedNumber(bonus, element == Element::Worst), loss ? ui::color::red : ui::color::green};
}

void HunQiGoodsTipView::build() {
    const SoulArtifactRecord record = recordOf(request_);
    const auto type = gameconfig::hunqiVO().find(record.typeid_);
    setTitleTxt(type ? type->name() : "", 28);
    place("icon", std::make_unique<GoodsItem>(horcruxGoodsOf(record), GoodsItemOptions{.isShowNum = true}));
    const auto value = [this](const char* name, const std::string& caption, const std::string& text) {
        place(name, ui::newMultiLabel({{caption}, {text, ui::color::orange}}));
    };
    value("kind", "类型:", "魂器");
    value("level", "炼魂等级:", text::number(record.reinforce_result));
    value("element", "当前五行:", HorcruxModel::elementName(record.wuxing));
    value("best", "最优五行:", HorcruxModel::elementName(type ? type->optimal_wx() : 0));
    setText("bind", record.bind ? "【已绑定】" : "【未绑定】", ui::color::yellow);
    const auto level = HorcruxModel::getHunqiUpInfo(record.typeid_, record.reinforce_result);
    const Markup effect = level ? HtmlUtil::fromDesign(level->desc()) : Markup();
    place("effect",
          ui::newHtmlLabel(HtmlUtil::colored(effect + "<br/>" + HtmlUtil::join({"五行加成", horcruxBonusText(record)}),
                                             ui::color::orange),
                           {.width = 360}));
    const auto basic = HorcruxModel::settings();
    place("optimal", ui::newMultiLabel({{"最优五行魂器效果"},
                                        {"(+" + text::number(basic.optimal_add() - 100) + "%)", ui::color::orange}}));
    place("worst", ui::newMultiLabel(
                       {{"最差五行魂器效果"}, {"(-" + text::number(100 - basic.worst_add()) + "%)", ui::color::red}}));
    value("power", "基础战斗力:", text::number(HorcruxModel::getCurHunQiPower(record)));
    const PowerBonus bonus = horcruxPowerBonus(record);
    place("powerBonus", ui::newMultiLabel({{"五行加成战斗力:"}, {bonus.text, bonus.color}}));

    // A load position of 0 means not worn. Content meant for every tip has to be placed above this
    // line.
    if (request_.type != WITH_BUTTONS || record.loadposition == 0) return;
    // The record is a local of build, so the handlers keep copies of what they send: the type for
    // taking off, the load position for showing.
    place("takeOff", ui::newYellow1Button("卸 下", [typeId = record.typeid_] {
              HorcruxController::m_hunqi_equip_tos(HorcruxController::EQUIP_TAKE_OFF, typeId);
              closePanel(EventType::OPEN_CLOSE_HUNQI_GOODS_TIPS_VIEW);
          }));
    place("show", ui::newGreen1Button("展 示", [position = record.loadposition] {
              send::m_goods_show_goods_tos(static_cast<int32_t>(position));
              closePanel(EventType::OPEN_CLOSE_HUNQI_GOODS_TIPS_VIEW);
          }));
}
