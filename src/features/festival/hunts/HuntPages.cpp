/*
 * Builds the hub pages of the holiday monsters and instances. The pages place their fixed parts in
 * `buildPage` and, apart from the Nian-beast page, watch a reply in the model that fills in
 * rewards, texts or the state of the entry button. The hub requests that reply once the page is
 * built. The entry buttons ask the server for the instance and then close the hub.
 */
#include "features/festival/hunts/HuntPages.h"

#include "config/InstanceMaps.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/copy.send.h"
#include "runtime/state/GameGlobal.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int REWARD_COLUMNS = 4;
constexpr int64_t ENTERED = 1;

MiscActivityModel& huntPagesModel() {
    return MiscActivityModel::getInstance();
}

std::unique_ptr<Node> rewardGrid(const google::protobuf::RepeatedField<int64_t>& typeIds) {
    return ui::newRewardStrip(GameUtil::tableItems(typeIds), {.gap = 12, .columns = REWARD_COLUMNS, .showNum = false});
}

}  // namespace

void SkillRandMonster::buildPage() {
    // Stays blank until the first reply brings the count and its limit.
    setText("kills", "");
    watch(huntPagesModel().random_monster_info, [this](const moxproto::m_jieri_bhxq_info_toc& info) {
        // Where the monsters appear and the rules are rich text that the server writes for the event.
        setHtml("range", HtmlUtil::fromServer(info.range()));
        setHtml("rule", HtmlUtil::fromServer(info.rule()));
        setText("kills", fmt::format("{} / {}", info.kill_num(), info.kill_limit()), ui::color::green);
    });
}

void SkillBigBoss::buildPage() {
    auto& enter = place("enter", ui::newRed1Button("进入副本", [] {
                            DungeonController::requestEnterFB(HOLIDAY_BIG_BOSS_MAP_ID);
                            closePanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW);
                        }));
    watch(huntPagesModel().kill_big_boss_info, [this, &enter](const moxproto::m_jieri_dkwm_info_toc& info) {
        place("rewards", rewardGrid(info.item_list()));
        // A tap is allowed in one case: the activity is open and enter_time isn't ENTERED. An
        // activity missing from the list counts as closed.
        enter.setGrey(!huntPagesModel().isActOpened(holiday::BIG_BOSS).value_or(false) || info.enter_time() == ENTERED);
    });
}

void Rabbit::buildPage() {
    auto& enter = place("enter", ui::newRed1Button("进入副本", [this] {
                            // The map is read at the tap, not when the button is made; it is 0
                            // until a reply names it, and a tap before that sends nothing.
                            if (mapId_ <= 0) return;
                            send::m_copy_enter_tos(mapId_);
                            closePanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW);
                        }));
    // The event's time isn't known before the first reply, so the button starts grey.
    enter.setGrey(true);
    watch(huntPagesModel().rabbit_info, [this, &enter](const moxproto::m_jieri_tylx_info_toc& info) {
        place("rewards", rewardGrid(info.item_list()));
        mapId_ = info.map_id();
        const int64_t now = gameGlobal().serverTime;
        // The start belongs to the event's time and the end doesn't: for 100 to 200, the entry is
        // open at 100 and at 199 and grey at 200. The comparison is made when a reply arrives.
        enter.setGrey(!(info.start_time() <= now && now < info.end_time()));
    });
}

void YearMonaterView::buildPage() {
    // Both buttons work from constants, so this page has nothing to watch.
    place("exchange", ui::opensPanel(ui::newRed1Button("查看兑换"), EventType::OPEN_CLOSE_EXCHANGE_VIEW,
                                     {.index = ExchangeList::ACTIVITY_INDEX}));
    place("enter", ui::newRed1Button("进入副本", [] {
              send::m_copy_enter_tos(BOMB_MAP_ID);
              closePanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW);
          }));
}
