/*
 * Shows a side tab for each of the two tokens, where the worn token stands beside its next level
 * with the attributes of both and the material needed. A page keeps no figures of its own:
 * drawTab() reads the worn token, the bag and the tables afresh each time. The upgrade button
 * sends the request and turns grey; the reply comes back as an event, which frees the button and,
 * on success, draws the page again. The worn token must therefore be up to date in WornModel by
 * the time that event is handled.
 */
#include "features/guild/familyDecree/FamilyDecreeView.h"

#include "base/Text.h"
#include "config/derived/Guild.h"
#include "config/fixed/ChineseMapConfig.h"
#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "tables/itemVO.h"
#include "ui/basics/Stack.h"
#include "ui/tabs/TabHost.h"

namespace {

struct TokenKind {
    int64_t position;
    // The line breaks stack the characters, for the tall, narrow side tab.
    const char* tab;
    const char* unit;
    std::vector<std::string> keys;  ///< after the class's attack key; "life" stands for the class's life key
    const char* ways[2];
};

const TokenKind& kindOf(int64_t position) {
    // Static because callers keep a reference to the entry.
    static const TokenKind KINDS[] = {
        {EQUIP_POS_FAMILY_TOKEN,
         "帮\n派\n令",
         "级帮派令",
         {"defense", "mofang", "life"},
         {"参加跨服帮派争霸赛可获得", "跨服帮派争霸赛战区奖励"}},
        {EQUIP_POS_GLORY_TOKEN,
         "荣\n耀\n令",
         "级荣耀令",
         {"defense", "mofang", "amplify", "immune"},
         {"跨服帮派争霸赛胜方奖励", "跨服帮派争霸赛全服排名奖励"}},
    };
    // Whatever is not the glory position gets the guild token's entry.
    return position == EQUIP_POS_GLORY_TOKEN ? KINDS[1] : KINDS[0];
}

/// The attribute keys of a token, in display order, for the role's class.
std::vector<std::string> keysOf(const TokenKind& kind) {
    static const char *const ATTACK[] = {"attack", "magic", "daoshu"}, *const LIFE[] = {"hp", "hp2", "hp3"};
    // The class indexes both arrays below, so it is held within 1 to 3. Class 2 with the guild
    // token gives magic, defense, mofang and hp2.
    const int category = std::clamp(myRole().category(), 1, 3);
    std::vector<std::string> keys{ATTACK[category - 1]};
    for (const std::string& key : kind.keys) keys.push_back(key == "life" ? LIFE[category - 1] : key);
    return keys;
}

// A type without a row in the item table still gets a line for each key, with the value 0.
std::unique_ptr<Stack> attributeLines(int64_t typeId, const std::vector<std::string>& keys, Color color) {
    auto lines = ui::newColumn(6);
    const auto row = gameconfig::itemVO().find(typeId);
    for (const std::string& key : keys) {
        const std::string value = row ? text::number(row->cell(key).asInt()) : "0";
        lines->addItem(
            ui::newLabel(std::string(chineseMapConfig::propertyMap(key).shortName) + "：+" + value, 20, color));
    }
    return lines;
}

std::unique_ptr<GoodsItem> tokenIcon(int64_t typeId) {
    auto icon = Node::make<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true});
    icon->setItem({typeId, 1});
    return icon;
}

}  // namespace

FamilyDecree::FamilyDecree(const OpenCloseRequest& request) : BasePanel({.style = 1}) {
    // Any index but 2 opens the guild token's tab.
    index_ = request.index == 2 ? 2 : 1;
}

void FamilyDecree::onCloseClickedHandler() {
    openPanel(EventType::OPEN_CLOSE_FAMILY_DECREE_VIEW, {.tag = OpenCloseRequest::Tag::Close});
}

void FamilyDecree::build() {
    setTitleTxt("令牌升级");
    std::vector<Tab> tabs;
    for (int64_t position : {EQUIP_POS_FAMILY_TOKEN, EQUIP_POS_GLORY_TOKEN}) {
        const int notice = position == EQUIP_POS_FAMILY_TOKEN ? 1 : 2;
        tabs.push_back({.label = kindOf(position).tab,
                        .page = ui::pageOf<FamilyDecreePage>(position),
                        .badge = [notice] { return FamilyModel::getDecreeNotice(notice); }});
    }
    auto& host = ui::placeTabs(*this, std::move(tabs),
                               {.style = ui::SIDE_TABS, .tabSize = {57, 120}, .index = index_, .badgeText = "N"});
    // A change in the bag re-evaluates the badges only; the amounts on a page wait for its next
    // drawTab().
    listen<EventType::BAG_GOODS_CHANGE2>([&host] { host.refreshBadges(); });
}

void FamilyDecreePage::build() {
    const TokenKind& kind = kindOf(position_);
    setText("way1", kind.ways[0]);
    setText("way2", kind.ways[1]);
    place("upgrade", ui::newGreen1Button("升 级", [this] {
              FamilyController::m_equip_token_level_up_tos(static_cast<int32_t>(position_));
              // Grey until the reply arrives, so that a second tap does not send the request
              // twice.
              get<UIButton>("upgrade").setGrey(true);
          }));
    listen<EventType::UPDATE_FAMILY_DECREE>([this](const moxproto::m_equip_token_level_up_toc& reply) {
        get<UIButton>("upgrade").setGrey(false);
        // Drawing again also sets the button anew from the material that is left. A refusal keeps
        // the figures as they are.
        if (reply.err_code() == 0 && reply.type() == position_) drawTab();
    });
    drawTab();
}

void FamilyDecreePage::drawTab() {
    const TokenKind& kind = kindOf(position_);
    const auto* byPosition = gameconfig::equipTokenByVocation().find(myRole().category());
    const auto* levels = byPosition ? byPosition->find(position_) : nullptr;
    const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(position_);
    // Without a table for the class and position, or without a worn token, nothing is drawn and
    // the page's widgets stay as they were.
    if (!levels || levels->empty() || !worn) return;
    // The number of entries serves as the highest level, which holds as long as the table's levels
    // run from 1 without a gap.
    const int64_t top = std::ssize(*levels);
    const int64_t typeId = worn->typeId();
    const auto wornRow = gameconfig::itemVO().find(typeId);
    const int64_t level = wornRow ? wornRow->level() : 0;
    // With 26 levels, a worn 24 gives next 25 and that row's id. A worn 26 gives next 26, no row,
    // and the worn type again, so both columns show the same token.
    const int64_t next = std::min(level + 1, top);
    const auto* nextRow = level < top ? levels->find(next) : nullptr;
    const int64_t nextId = nextRow ? nextRow->id() : typeId;
    const auto keys = keysOf(kind);

    setText("curLevel", text::number(level) + kind.unit);
    place("curItem", tokenIcon(typeId));
    place("curAttrs", attributeLines(typeId, keys, ui::color::blue));
    setText("nextLevel", text::number(next) + kind.unit);
    auto& nextIcon = place("nextItem", tokenIcon(nextId));
    const bool atTop = level >= top;
    if (atTop) {
        place("nextAttrs", ui::newLabel("已达到最高等级", 20, ui::color::red));
    } else {
        nextIcon.setGrey(true);
        place("nextAttrs", attributeLines(nextId, keys, ui::color::green));
    }
    // The price stands in the row of the token to be gained: wearing the 24th, the 25th's row asks
    // for 700. The worn token's row steps in if that one is absent.
    const auto* material = gameconfig::equipTokenById().find(nextId);
    if (!material) material = gameconfig::equipTokenById().find(typeId);
    const int64_t needed = material ? material->item_count() : 0;
    const GoodsPtr held = material ? BagModel::getInstance().getKindOfGoodsModelByTypeid(material->itemId()) : nullptr;
    // No stack in the bag counts as 0 pieces.
    const int64_t holding = held ? held->num() : 0;
    auto& stuff = place("material", tokenIcon(material ? material->itemId() : 0));
    stuff.setNumText(text::number(holding) + " / " + text::number(needed),
                     holding >= needed ? ui::color::green : ui::color::red);
    // The top level needs its own condition, since a player there may still hold enough material.
    get<UIButton>("upgrade").setGrey(holding < needed || atTop);
}
