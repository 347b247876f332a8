/*
 * Shows the listed personal bosses with their used entries, and the details and entry conditions
 * of the chosen one. Building the tab places the two buttons, starts listening and asks for the
 * counts; the answer creates or refreshes the list and selects the first boss with entries left.
 * Selecting a boss redraws its details and conditions, and stores the row and the verdict that the
 * enter button later uses. Buying a scroll recomputes the conditions alone. Reading ahead needs no
 * view and uses the same choice of first boss, so that it prepares the figure that will be shown.
 */
#include "features/bosses/personalBoss/PersonalBossView.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "features/bosses/BossDrops.h"
#include "features/bosses/BossLooks.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "game/items/BagModel.h"
#include "game/items/ShopEvents.h"
#include "game/role/RoleModel.h"
#include "game/util/OpenGate.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapServerVO.h"
#include "tables/shop2.h"
#include "ui/basics/Atlases.h"
#include "ui/lists/TableView.h"
#include "ui/notices/SystemGuideModule.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/PanelReadsAhead.h"

namespace {

// This is a key of the shop table, used to open the purchase; the next one is the item's type, by
// which a finished purchase is recognised. They are not interchangeable.
constexpr int64_t SCROLL_GOODS = 2001051;
constexpr int64_t SCROLL_ITEM = 20000702;
constexpr Size PERSONAL_BOSS_VIEW_DROPS_SIZE{540, 86};
// Matches the most that `conditionsOf` can return: VIP, rebirth, level and scrolls. A fifth
// condition would still count towards entering but would not be drawn unless this grew too.
constexpr int CONDITION_LINES = 4;
constexpr const char* BUY = "购买卷轴";
constexpr const char* ENTER = "进 入";

const PersonalBossModel& personalBossViewModel() {
    return PersonalBossModel::getInstance();
}

int64_t remainingOf(const PersonalBossModel::Row& row) {
    return DungeonModel::getInstance().getFBRemainNum(row.mapId());
}

/// The boss whose details are shown first, counting from 1: the first with entries left, else the first.
int firstShown(const std::vector<PersonalBossModel::Row>& bosses) {
    // With 0, 1 and 1 entries left the search stops at offset 1 and gives 2. An empty list also
    // gives 1, so callers must rule that out before using the result as an index.
    const auto open = std::ranges::find_if(bosses, [](const auto& row) { return remainingOf(row) > 0; });
    return open == bosses.end() ? 1 : static_cast<int>(open - bosses.begin()) + 1;
}

struct Condition {
    std::string caption;
    std::string value;
    bool met = false;
};

// Builds the lines in a fixed order, leaving out VIP and rebirth when they ask nothing; the level
// line is there even for level 0. A map without a row gives no lines, which counts as all met, so
// that only the entries left decide.
std::vector<Condition> conditionsOf(const PersonalBossModel::Row& row) {
    std::vector<Condition> lines;
    const auto map = gameconfig::mapServerVO().find(row.mapId());
    if (!map) return lines;
    const auto& role = myRole();
    if (map->enter_free_vip_level() > 0)
        lines.push_back({"最低VIP等级", text::number(map->enter_free_vip_level()),
                         role.free_vip_level() >= map->enter_free_vip_level()});
    if (map->enter_reincarnation() != 0)
        lines.push_back(
            {"最低挑战转生", text::number(map->enter_reincarnation()), role.grade() >= map->enter_reincarnation()});
    lines.push_back({"最低挑战等级", text::number(map->enter_level()), role.level() >= map->enter_level()});
    if (const config::Item cost = map->enter_cost()) {
        const auto goods = BagModel::getInstance().getKindOfGoodsModelByTypeid(cost.typeid_);
        // A bag without the item counts as 0 held, so a cost of 2 reads "0/2" and is unmet.
        const int64_t held = goods ? goods->num() : 0;
        lines.push_back({"需要副本卷轴", fmt::format("{}/{}", held, cost.num), held >= cost.num});
    }
    return lines;
}

}  // namespace

void PersonalBossView::readAhead() {
    const auto& bosses = personalBossViewModel().getPersonalFBVO2();
    if (bosses.empty()) return;
    // Comes before the check on the names, since the first boss can change with the counts while
    // the names stay the same.
    BossLooks::readFigureAhead(bosses.at(firstShown(bosses) - 1).monster1());
    // The list's names, rare characters most of them, and the buttons, as the list's rows and `build` draw them.
    static ui::TextsAsked asked;
    std::string names;
    for (const auto& row : bosses) names += row.name() + '\n';
    // `asked` is static and so outlives the call, which lets it judge these names against earlier
    // requests. The names are moved into it and must not be used afterwards.
    if (!asked.due(std::move(names))) return;
    const auto parts = Node::create();
    for (const auto& row : bosses) {
        // The rows are built from the list's own layout, so the glyphs are prepared in the style
        // that the list will draw. They hang on a node that is never put on screen here.
        auto& cell = parts->addChild(Node::make<TableCell>(LayerOptions{.layout = "PersonalBossView.row"}));
        cell.setText("name", row.name());
    }
    // Only the captions matter on these buttons, hence the empty actions.
    parts->addChild(ui::newYellow1Button(BUY, [] {}));
    parts->addChild(ui::newRed1Button(ENTER, [] {}));
    ui::prepareTextsAhead(*parts);
}

PersonalBossView::PersonalBossView(bool needGuide) : BaseLayer({.touches = Touches::Inside}), needGuide_(needGuide) {}

void PersonalBossView::build() {
    if (!ui::usePlist(*this, "personalBoss")) return;
    place("buy", ui::newYellow1Button(BUY, [] {
              if (const auto goods = gameconfig::shop2().find(SCROLL_GOODS))
                  openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(*goods, true));
          }));
    place("enter", ui::newRed1Button(ENTER, [this] { enter(); }));
    // Listening starts before the request at the end of `build`, so the answer cannot come before
    // there is a listener.
    listen<EventType::UPDATE_COPY_REMAIN_NUM>(&PersonalBossView::onCounts);
    listen<EventType::RECV_BUY_SHOP_SUCESS_TOC_1>([this](const BoughtGoods& goods) {
        // A bought scroll changes the number held, and with it the verdict on entering. Until
        // counts have arrived no boss is chosen and there is nothing to recompute.
        if (goods.typeid_ == SCROLL_ITEM && currData_) showConditions(*currData_);
    });
    DungeonController::requestInfoFBEnterNum();
}

// Runs for every change of the counts. The first run creates the list, later ones redraw it in
// place, and each ends by selecting a boss.
void PersonalBossView::onCounts() {
    const auto& bosses = personalBossViewModel().getPersonalFBVO2();
    if (bosses.empty()) return;
    const int first = firstShown(bosses);
    if (!list_) {
        list_ = &place(
            "list", ui::newSimpleTableview({
                        .cell = "PersonalBossView.row",
                        .count = static_cast<int>(bosses.size()),
                        .updateCell =
                            [](TableCell& cell, int index) {
                                // The list counts its rows from 1, the vector from 0.
                                const auto& row = personalBossViewModel().getPersonalFBVO2().at(index - 1);
                                cell.setText("name", row.name());
                                cell.setText("used",
                                             fmt::format("（{}/{}）", row.freeNum() - remainingOf(row), row.freeNum()));
                            },
                        .onSelect = [this](int index) { showDetails(index); },
                    }));
    } else {
        list_->flushView();
    }
    // Every count brings the details back to the first boss with entries left.
    list_->setItemSelected(first);
    showDetails(first);
}

// `index` counts the listed bosses from 1 and serves both the rows and the drops, which share that
// order.
void PersonalBossView::showDetails(int index) {
    selIndex_ = index;
    const auto& row = personalBossViewModel().getPersonalFBVO2().at(index - 1);
    setPicture("picture", fmt::format("#personalBoss/{}.png", row.mapId()));
    place("drops", ui::newRewardPreview(PERSONAL_BOSS_VIEW_DROPS_SIZE))
        .show(BossDrops::asItemRows(personalBossViewModel().getFBRewardDataByIndex(index)));
    BossLooks::showFigure(*this, "figure", row.monster1());
    showConditions(row);
    currMapId_ = row.mapId();
    // The row is kept as a copy, for `enter` and for the recount after a purchase; its presence
    // also tells that details have been shown.
    currData_ = row;
}

void PersonalBossView::showConditions(const PersonalBossModel::Row& row) {
    const auto lines = conditionsOf(row);
    for (int line = 1; line <= CONDITION_LINES; ++line) {
        const auto name = fmt::format("cond{}", line);
        if (line > static_cast<int>(lines.size())) {
            // Lines left over from a boss with more conditions must go: after one with three, a
            // boss with two hides "cond3" and "cond4".
            BossLooks::hideIfPlaced(*this, name);
            continue;
        }
        const auto& condition = lines.at(line - 1);
        place(name, ui::newConditionLabel(condition.caption + "：", condition.value, condition.met));
    }
    // Decides the guide here and, in `enter`, whether the panel closes; it does not hold back the
    // request.
    enoughEnter_ = std::ranges::all_of(lines, &Condition::met) && remainingOf(row) > 0;
    auto& enterButton = get<Node>("enter");
    // The old guide is taken off before the new verdict is applied, so none stays on the button
    // when the chosen boss cannot be entered.
    SystemGuideModule::removeGuideOnViewChild(*this, enterButton);
    if (enoughEnter_ && needGuide_) SystemGuideModule::addGuideOnViewChild(*this, enterButton, "", 5, AT_BUTTON_END);
}

// Sends the request whatever the local verdict, and closes the hall only if conditions, entries
// and opening day all allow the entry. A boss short of scrolls therefore leaves the player on the
// panel.
void PersonalBossView::enter() {
    if (!currData_) return;
    DungeonController::requestEnterFB(currMapId_);
    // A merged server passes at once; any other must have reached the row's opening day.
    const bool isOpenDay = gameGlobal().isMerge || GameUtil::isServerDayReached(currData_->opendays());
    if (enoughEnter_ && isOpenDay) closePanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
}
