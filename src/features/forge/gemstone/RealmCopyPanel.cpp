/*
 * Leads the role to the realm-token instance that follows from the worn token, and counts down
 * inside it. The panel derives the next level from the token, finds that level's row and draws its
 * rules, condition and reward from it; the button asks the server to enter. The view in the
 * instance takes its end time from the boss model or from an event, whichever has one, and runs a
 * single deadline on it.
 */
#include "features/forge/gemstone/RealmCopyPanel.h"

#include <algorithm>

#include "base/Text.h"
#include "features/forge/gemstone/GemstoneRules.h"
#include "features/instances/runtime/BossModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneEvents.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/copy.send.h"
#include "runtime/Helper.h"
#include "tables/flyRaiseVO.h"
#include "tables/mapServerVO.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Stack.h"

namespace {

constexpr int64_t FIRST_REALM_LEVEL = 8;
constexpr int64_t WARNING_SECONDS = 10;
constexpr int64_t REALM_SECONDS = 30;

// Without a token the answer is -1, because 0 can be a token's level.
int64_t wornRealmLevel() {
    const GoodsPtr token = GemstoneRules::inlayTarget();
    return token ? token->itemConfig().gradeNeed() : -1;
}

// A tier without a row is shown as its number.
std::string tierName(int64_t tier) {
    const auto row = gameconfig::flyRaiseVO().find(tier);
    return row ? row->name() : text::number(tier);
}

}  // namespace

// No token gives 8; a token of level 3 gives 8 as well, since 4 is below the first instance; level
// 9 gives 10.
int64_t RealmCopyPanel::nextRealmLevel() {
    // A token below the first instance's realm heads for that instance.
    const int64_t worn = wornRealmLevel();
    return worn < 0 ? FIRST_REALM_LEVEL : std::max(worn + 1, FIRST_REALM_LEVEL);
}

// Levels are taken to run from 0: with 20 rows a token of 19 is the top and one of 18 is not. No
// token is never the top.
bool RealmCopyPanel::isTopToken() {
    const int64_t worn = wornRealmLevel();
    return worn >= 0 && worn + 1 >= static_cast<int64_t>(gameconfig::flyRaiseVO().allcount());
}

std::optional<gameconfig::realmCopyRow> RealmCopyPanel::nextInstance() {
    return gameconfig::realmCopy().find(nextRealmLevel());
}

bool RealmCopyPanel::isRealmMap(int64_t mapId) {
    for (const auto row : gameconfig::realmCopy())
        if (row.mapId() == mapId) return true;
    return false;
}

void RealmCopyPanel::build() {
    setTitleTxt("境界令牌");
    const auto row = nextInstance();
    // Past the last instance there is no row, so the panel ends here with neither button nor
    // reward placed.
    if (!row) {
        setText("desc", "暂无可挑战的境界副本");
        setShown({"conditionCaption", "rewardHeading"}, false);
        return;
    }
    setHtml("desc", HtmlUtil::fromDesign(row->desc()));
    const auto map = gameconfig::mapServerVO().find(row->mapId());
    // A map without a row sets no condition: tier 0.
    const int64_t tier = map ? map->enter_reincarnation() : 0;
    setText("condition", tierName(tier), myRole().attr().grade() >= tier ? ui::color::green : ui::color::red);
    // The map id is copied into the callback, as row is gone once build() returns.
    place("go",
          ui::newCustomButton("#activitycommon/gobtn.png", [mapId = row->mapId()] { send::m_copy_enter_tos(mapId); }));
    place("reward", Node::make<GoodsItem>(GoodsModel::create(row->reward(), 1), GoodsItemOptions{.clickEnable = true}));
}

void RealmCopyView::build() {
    setText("time", "剩余时间：" + Helper::int2time(REALM_SECONDS), ui::color::green);
    // Listens for later changes, then reads the model for an end time that came before the view
    // was opened. Until one is known, the full thirty seconds stand.
    listen<EventType::UPDATE_SPARE_TIME>([this](const SpareTime& spare) { countTo(spare.countdown); });
    if (const auto spare = BossModel::getInstance().getSpareTime()) countTo(*spare);
}

void RealmCopyView::countTo(int64_t endTime) {
    end_.until(endTime, {.onSecond =
                             [this](int64_t left) {
                                 setText("time", "剩余时间：" + Helper::int2time(left), ui::color::green);
                                 // The toasts run from 9 down to 1; neither 10 nor 0 gives one.
                                 if (left > 0 && left < WARNING_SECONDS)
                                     ui::showTip(HtmlUtil::format("境界令副本倒计时：{}秒", left));
                             },
                         .onEnd = [this] { setText("time", "剩余时间：" + Helper::int2time(0), ui::color::green); }});
}

void RealmCopyView::updateCopyInfo(const std::vector<MonsterCount>& counts) {
    auto block = ui::newCustomContainer(2, 8);
    for (const MonsterCount& count : counts) {
        block->addItem(ui::newMultiLabel(
            {{count.monster_name + ":", ui::color::white},
             {text::number(count.max_num - count.cur_num) + "/" + text::number(count.max_num), ui::color::green}},
            {.fontSize = 18}));
    }
    place("monsters", std::move(block));
}
