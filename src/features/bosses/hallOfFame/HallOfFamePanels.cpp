/*
 * Builds the panels around a challenge: the strength checks before it, the side panel during it,
 * and the victory or defeat panel after it. Each takes its options when constructed and fills
 * itself in build(); the strength checks then wait for the server's verdict and redraw their rows
 * when it comes. The panels send requests through HallOfFameController's static functions and
 * close by their panel events. The two result panels share one count, which leaves the stage when
 * it runs out.
 */
#include "features/bosses/hallOfFame/HallOfFamePanels.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Text.h"
#include "config/Row.h"
#include "config/codes/HallOfFameResults.h"
#include "config/derived/Bosses.h"
#include "features/bosses/hallOfFame/HallOfFameController.h"
#include "features/bosses/hallOfFame/HallOfFameModel.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "features/instances/runtime/BossModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/hallOfFameTestVO.h"
#include "tables/shendian.h"
#include "ui/lists/TableView.h"

namespace {

// The most check columns read from a stage's row.
constexpr int MOST_CHECKS = 10;
/// The row of the check texts that also gives the failure panel's shortcuts.
constexpr int64_t DEFAULT_TEST_ROW = 101;
// Bounds both the "icon" cells read from a row and the shortcut buttons placed on the defeat
// panel.
constexpr int MOST_SHORTCUT_COLUMNS = 7;
constexpr int64_t RESULT_SECONDS = 30;
// The seconds the victory panel shows when the result carries no time.
constexpr int64_t TIME_WHEN_UNTOLD = 17;
constexpr int REWARDS = 3;

// Where a shortcut leads. Without an index the panel is opened with no tab named.
struct Growth {
    EventType event;
    std::optional<int> index;
};
/// The panels of the growth shortcuts, by code from 1.
const Growth GROWTHS[] = {
    {EventType::OPEN_CLOSE_PRACETICE_VIEW, 1},      {EventType::OPEN_CLOSE_PRACETICE_VIEW, 2},
    {EventType::OPEN_CLOSE_FIND_TREASURE_VIEW, {}}, {EventType::OPEN_CLOSE_FORGE_VIEW, {}},
    {EventType::OPEN_CLOSE_HORCRUX_VIEW, {}},       {EventType::OPEN_CLOSE_GOD_STONE_VIEW, {}},
    {EventType::OPEN_CLOSE_REALM_VIEW, {}},
};

/// The stage of a mission id, else the first stage.
std::optional<gameconfig::hallOfFameVORow> stageOrFirst(int64_t missionId) {
    // The result can still be empty, when the table has no first place either, so callers test it
    // before use.
    if (auto stage = HallOfFameModel::stageOf(missionId)) return stage;
    return HallOfFameModel::stageAt(1);
}

/// The result panels' count: thirty seconds, then the stage is left.
void startResultCount(BaseLayer& view, Deadline& countDown, EventType closeEvent) {
    // The callback holds the view by reference, so the deadline must not outlive the view; both
    // callers pass their own countDown_. The end callback captures only the event and needs no
    // view. Seconds are padded to two digits: 9 reads "09s".
    countDown.lasting(RESULT_SECONDS, {.onSecond =
                                           [&view](int64_t left) {
                                               view.setText("countDown", fmt::format("倒计时：{:02}s", left),
                                                            ui::color::green);
                                           },
                                       .onEnd =
                                           [closeEvent] {
                                               HallOfFameController::m_halloffame_fb_quit_tos();
                                               closePanel(closeEvent);
                                           }});
}

/// The growth codes of a row's cells "icon1" to "icon7" that it has, smallest first.
std::vector<int64_t> shortcutsOf(const config::Row& row) {
    // An absent cell is skipped and does not end the row. With icon1 = 5, icon2 absent and icon3 =
    // 2 the result is {2, 5}; a code that occurs twice is kept twice.
    std::vector<int64_t> codes;
    for (int i = 1; i <= MOST_SHORTCUT_COLUMNS; ++i) {
        const auto cell = row.cell(fmt::format("icon{}", i));
        if (!cell.isAbsent()) codes.push_back(cell.asInt());
    }
    std::ranges::sort(codes);
    return codes;
}

}  // namespace

HallOfFameTestView::HallOfFameTestView(const OpenCloseRequest& request)
    : BasePanel({.style = 2}), trial_(optionsOf<EventType::OPEN_CLOSE_HALL_OF_FAME_TEST_VIEW>(request)) {}

void HallOfFameTestView::build() {
    setTitleLabel("#hallOfFameTest/title.png");
    setText("tips", "", ui::color::green);
    const int64_t missionId = trial_.mission_id;
    // The mission id is captured by value, so the button's action does not touch the view after
    // closing it.
    place("start", ui::newYellow1Button("#hallOfFameTest/kstz.png", [missionId] {
              closePanel(EventType::OPEN_CLOSE_HALL_OF_FAME_TEST_VIEW);
              HallOfFameController::m_halloffame_fb_enter_tos(missionId);
          }));
    // Listening starts before the request goes out, so the answer cannot go unheard. checkCame()
    // also copes with an answer that comes before the list is placed: it stores the verdicts, and
    // the rows read them when they are drawn.
    listen<EventType::RECV_M_HALLOFAME_FB_CHECK_TOC>(&HallOfFameTestView::checkCame);
    HallOfFameController::m_halloffame_fb_check_tos(missionId);
    if (const auto row = gameconfig::hallOfFameTestVO().find(missionId)) {
        for (int i = 1; i <= MOST_CHECKS; ++i) {
            const std::string text = row->test(i);
            // A "0" ends the texts, and columns after it are not read. If the first column is "0",
            // or the stage has no row, texts_ stays empty and "plain" is shown in place of the
            // list.
            if (text == "0") break;
            texts_.push_back(HallOfFameModel::checkText(text));
        }
    }
    setShown({"failure"}, trial_.failure);
    if (texts_.empty()) {
        setShown({"plain"}, true);
        return;
    }
    setShown({"plain"}, false);
    place("list",
          ui::newSimpleTableview({.cell = "HallOfFameTestView.row",
                                  .count = static_cast<int>(texts_.size()),
                                  .updateCell = [this](TableCell& cell, int index) { updateItem(cell, index); }}));
}

void HallOfFameTestView::updateItem(TableCell& cell, int index) {
    // Table rows count from 1: index 1 reads texts_[0] and, below, m_tCondition[0].
    cell.setText("text", texts_.at(index - 1), ui::color::def1);
    // Verdicts belong to texts by position. A row beyond the verdicts received, as all are before
    // the reply, has no condition and reads as unfulfilled. The condition is a copy, so the button
    // below keeps the one it was drawn with.
    const std::optional<moxproto::p_halloffame_condition> condition =
        index <= std::ssize(m_tCondition) ? std::optional(m_tCondition[index - 1]) : std::nullopt;
    const bool met = condition && condition->status();
    cell.setText("state", met ? "(完成)" : "(未完成)", met ? ui::color::green : ui::color::red);
    // Until the verdict, the row shows the first type's picture and leads nowhere.
    const auto* check = HallOfFameModel::getEventConfig(condition ? condition->type() : 1);
    cell.place("go",
               ui::newBlueButton(fmt::format("#hallOfFameTest/{}.png", check ? check->picture : "hqwq"), [condition] {
                   if (!condition) return;
                   const auto event = HallOfFameModel::jumpOf(condition->type());
                   // jumpOf() gives an event only for a type that getEventConfig() knows, so the
                   // pointer cannot be null here.
                   if (event) openPanel(*event, {.index = HallOfFameModel::getEventConfig(condition->type())->index});
               }));
}

void HallOfFameTestView::checkCame(const moxproto::m_halloffame_fb_check_toc& reply) {
    m_tCondition.assign(reply.condition().begin(), reply.condition().end());
    // all_of() is true for an empty list, so a reply without conditions shows the first tip.
    const bool allMet = std::ranges::all_of(m_tCondition, [](const auto& condition) { return condition.status(); });
    setText(
        "tips",
        allMet ? "提示:恭喜您达成了全部条件，拥有了挑战关卡的实力。" : "提示:你有未达成的推荐实力,可能会导致挑战失败",
        ui::color::green);
    showRows();
}

void HallOfFameTestView::showRows() {
    // A stage without check texts has no list, and then there is nothing to redraw.
    if (auto* list = find<TableView>("list")) list->flushView();
}

void HallOfFameTestView::onCloseClickedHandler() {
    closePanel(EventType::OPEN_CLOSE_HALL_OF_FAME_TEST_VIEW);
}

// A request without an id becomes mission 0, which build() passes to stageOrFirst() like any
// other.
HallOfFameInfoView::HallOfFameInfoView(const OpenCloseRequest& request)
    : FbBaseView({.size = {293, 273}}), missionId_(request.id.value_or(0)) {}

void HallOfFameInfoView::build() {
    BossModel::getInstance().setCurBossStyle(BossStyle::hallOfFame);
    const auto stage = stageOrFirst(missionId_);
    setText("title", "副本信息", ui::color::def);
    placeTimeLine({.prefix = "副本剩余时间:"});
    watch(DungeonModel::getInstance().endTime, &HallOfFameInfoView::updateTime);
    // The title and the time line are already in place, so without a stage the panel still shows
    // how long is left.
    if (!stage) return;
    place("condition",
          ui::newMultiLabel({{"通关条件:"}, {"击杀" + HallOfFameModel::bossName(*stage), ui::color::green}}));
    const int64_t rewards[REWARDS] = {stage->reward1(), stage->reward2(), stage->reward3()};
    const int64_t counts[REWARDS] = {stage->num1(), stage->num2(), stage->num3()};
    int shown = 0;
    for (int i = 0; i < REWARDS; ++i) {
        // Empty rewards leave no gap, since the place number grows only for a reward that is
        // shown: with the second of three missing, the third goes to "reward2". A count below 1 is
        // raised to 1.
        if (rewards[i] == 0) continue;
        place(fmt::format("reward{}", ++shown),
              ui::newGoodsIcon(config::Item{rewards[i], std::max<int64_t>(counts[i], 1), true}, 0.8f));
    }
}

HallOfFameFinishView::HallOfFameFinishView(const OpenCloseRequest& request)
    : BasePanel({.style = 2, .closeButton = false}),
      result_(optionsOf<EventType::OPEN_CLOSE_HALL_FAME_FINISH_VIEW>(request)) {}

void HallOfFameFinishView::build() {
    const auto stage = stageOrFirst(result_.mission_id);
    place("killed", ui::newMultiLabel({{"恭喜你成功击杀:"},
                                       {.picture = "#hallOfFameFinish/boss.png"},
                                       {stage ? HallOfFameModel::bossName(*stage) : "", ui::color::yellow}}));
    // Only the stage's first reward is shown here. A first win on a stage without one gets neither
    // this caption nor the "cleared" text, which belongs to later wins.
    if (result_.status == HALL_OF_FAME_WON_FIRST && stage && stage->reward1() != 0) {
        setText("firstCaption", "首胜奖励:", ui::color::def1);
        place("firstReward",
              ui::newGoodsIcon(config::Item{stage->reward1(), std::max<int64_t>(stage->num1(), 1), true}));
    } else if (result_.status == HALL_OF_FAME_WON) {
        setText("cleared", "顺利通关", ui::color::yellow);
    }
    place("time", ui::newRow(6, ui::newLabel("本次耗时:", 22, ui::color::def1),
                             ui::newLabelAtlas(text::number(result_.time.value_or(TIME_WHEN_UNTOLD)),
                                               {"number/hallOfFameTime.png"}),
                             ui::newSpr("#hallOfFameFinish/second.png")));
    place("confirm", ui::newGreen1Button("#common/fontConfirm.png", [] {
              HallOfFameController::m_halloffame_fb_quit_tos();
              closePanel(EventType::OPEN_CLOSE_HALL_FAME_FINISH_VIEW);
          }));
    place("next", ui::newYellow1Button("#hallOfFameFinish/nextpassfont.png", [this] { nextStage(); }));
    // When the count runs out it does what the confirm button does: ask to quit, then close the
    // panel.
    startResultCount(*this, countDown_, EventType::OPEN_CLOSE_HALL_FAME_FINISH_VIEW);
}

void HallOfFameFinishView::nextStage() {
    const auto stage = stageOrFirst(result_.mission_id);
    const int64_t place = stage ? stage->arrayOrder() : 1;
    // The last place has no successor: in a table of 20 stages, place 19 leads to stageAt(20),
    // while place 20 fails the comparison and gives none.
    const auto next =
        place < gameconfig::hallOfFameVO().allcount() ? HallOfFameModel::stageAt(place + 1) : std::nullopt;
    if (!next) {
        ui::showTip("你已通过最后一关");
    } else if (myRole().level() < next->level()) {
        ui::showTip("等级不足");
    } else {
        // The side panel must be closed before the request: the controller ignores an entry reply
        // while it is open, and it would go on showing the stage just won.
        closePanel(EventType::OPEN_CLOSE_HALL_FAME_INFO_VIEW);
        HallOfFameController::m_halloffame_fb_enter_tos(next->id());
    }
    closePanel(EventType::OPEN_CLOSE_HALL_FAME_FINISH_VIEW);
}

HallOfFameFailView::HallOfFameFailView(const OpenCloseRequest& request)
    : BasePanel({.style = 2, .closeButton = false}),
      defeat_(optionsOf<EventType::OPEN_CLOSE_HALL_FAIL_INFO_VIEW>(request)) {}

void HallOfFameFailView::GotoModul(int64_t code) {
    // Codes count from 1: code 1 opens the first entry of GROWTHS and code 7 the last, and
    // anything outside does nothing.
    if (code < 1 || code > std::ssize(GROWTHS)) return;
    const Growth& growth = GROWTHS[code - 1];
    openPanel(growth.event, {.index = growth.index});
}

void HallOfFameFailView::build() {
    setText("title", "胜败乃兵家常事,少侠可以从头来过", ui::color::def);
    setText("ways", "可以通过以下方式提升实力:", ui::color::def1);
    std::vector<int64_t> codes;
    // A temple without a row gets no shortcuts; the default row serves only the trial's own
    // defeats.
    if (defeat_.templeMapId != 0) {
        if (const auto row = gameconfig::shendian().find(defeat_.templeMapId)) codes = shortcutsOf(*row);
    } else if (const auto row = gameconfig::hallOfFameTestVO().find(DEFAULT_TEST_ROW)) {
        codes = shortcutsOf(*row);
    }
    int shown = 0;
    for (const int64_t code : codes) {
        // A code without a panel is passed over and uses up no place: codes {0, 2, 9} give a
        // single button, "shortcut1", for code 2.
        if (code < 1 || code > std::ssize(GROWTHS) || shown == MOST_SHORTCUT_COLUMNS) continue;
        const auto name = fmt::format("shortcut{}", ++shown);
        setPicture(name + "Bg", "#common/goodsBj.png");
        place(name, ui::newCustomButton(fmt::format("#hallOfFameFinish/icon{}.png", code), [code] {
                  GotoModul(code);
                  closePanel(EventType::OPEN_CLOSE_HALL_FAIL_INFO_VIEW);
              }));
    }
    place("back", ui::newRed1Button("我会回来的", [] {
              HallOfFameController::m_halloffame_fb_quit_tos();
              closePanel(EventType::OPEN_CLOSE_HALL_FAIL_INFO_VIEW);
          }));
    // Left alone, the panel ends as its "back" button does, with the quit request and then the
    // close.
    startResultCount(*this, countDown_, EventType::OPEN_CLOSE_HALL_FAIL_INFO_VIEW);
}
