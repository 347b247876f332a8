/*
 * Builds the two field-boss pages of the hall and the information panel of a single boss. The
 * alive list follows the model's records: each change runs refresh, which rebuilds the rows, finds
 * the chosen boss again and redraws its details. The level page picks a starting row, and choosing
 * a level lists its maps. Clicks end in FieldBossMoves, after the month-card check where the boss
 * or map needs one. Rows are one-based throughout, so each vector access subtracts one.
 */
#include "features/bosses/fieldBosses/FieldBossViews.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "config/derived/Bosses.h"
#include "features/bosses/BossDrops.h"
#include "features/bosses/BossLooks.h"
#include "features/bosses/fieldBosses/FieldBossMoves.h"
#include "features/quests/bossList/BossListModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/Travel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/mapClientVO.h"
#include "tables/monsterVO.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/FaceFrames.h"
#include "ui/lists/ScrollText.h"
#include "ui/lists/TableView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

// Below this level bosses are captioned and chosen by level, from it on by grade: level 100 reads
// 100级BOSS, while level 120 with grade 1 reads 1转BOSS.
constexpr int GRADE_LEVEL = 110;
constexpr Size DETAIL_DROPS{340, 86};
constexpr Size INFO_DROPS{616, 86};

std::string mapNameOf(int64_t mapId) {
    const auto map = gameconfig::mapClientVO().find(mapId);
    return map ? map->mapName() : "";
}

// An unknown boss gives an empty list, so callers can show the result without a check of their
// own.
std::vector<int64_t> rewardsOf(int64_t bossId) {
    const auto* info = gameconfig::bossInfo2().find(bossId);
    return info ? info->rewardsId() : std::vector<int64_t>{};
}

bool isMonthCardMap(int64_t mapId) {
    return std::ranges::find(MONTH_CARD_BOSS_MAP_IDS, mapId) != std::end(MONTH_CARD_BOSS_MAP_IDS);
}

std::string levelCaption(const BossListModel::Level& level) {
    return level.boss_level < GRADE_LEVEL ? fmt::format("{}级BOSS", level.boss_level)
                                          : fmt::format("{}转BOSS", level.grade);
}

}  // namespace

AliveBossView::AliveBossView(bool showAllBoss) : BaseLayer({.touches = Touches::Inside}), showAllBoss_(showAllBoss) {}

void AliveBossView::build() {
    if (!ui::usePlist(*this, "aliveBoss")) return;
    place("info", ui::newTextButton("BOSS详情",
                                    [this] {
                                        // index_ is 0 while nothing is listed, so the click needs
                                        // this range check before at().
                                        if (index_ >= 1 && index_ <= static_cast<int>(shown_.size()))
                                            openPanel(EventType::OPEN_CLOSE_BOSS_INFO_SUB_VIEW,
                                                      {.id = shown_.at(index_ - 1).typeid_});
                                    }))
        .leadsToAView();
    place("outline", ui::opensPanel(ui::newTextButton("首领总览"), EventType::OPEN_CLOSE_DABAOOUTLINE_VIEW));
    // The only route to refresh; the rows and the details are filled through this watch.
    watch(BossFBModel::getInstance().allBossList, &AliveBossView::refresh);
}

// Takes over the model's list, then settles the selection, then the table, then the details.
// shown_ has to be replaced first, because the table's callbacks read it through this.
void AliveBossView::refresh() {
    auto& model = BossFBModel::getInstance();
    shown_ = showAllBoss_ ? model.getAllBossList() : model.getCurBossList();
    setShown({"empty"}, shown_.empty());
    if (shown_.empty()) {
        if (list_) list_->flushView(0);
        // Row 0 means no choice and makes showDetail blank the panel. lastSelectTypeId_ is left
        // alone here, so the same boss can be chosen again when it returns to the list.
        index_ = 0;
        showDetail();
        return;
    }
    // The chosen boss stays chosen while it is listed.
    const auto kept = std::ranges::find(shown_, lastSelectTypeId_, &FieldBossRecord::typeid_);
    // The choice is kept by type id because rows shift as bosses die and return. If the boss at
    // row 2 leaves the list, the search fails and row 1 is taken, and its id becomes the
    // remembered one.
    index_ = kept != shown_.end() ? static_cast<int>(kept - shown_.begin()) + 1 : 1;
    lastSelectTypeId_ = shown_.at(index_ - 1).typeid_;
    // The table is created on the first list that is not empty; later calls only pass it the new
    // row count.
    if (!list_) {
        list_ =
            &place("list",
                   ui::newSimpleTableview({
                       .cell = "AliveBossView.row",
                       .count = static_cast<int>(shown_.size()),
                       .updateCell =
                           [this](TableCell& cell, int index) {
                               // Copied, not referenced: the click handler below keeps the record,
                               // while the next refresh replaces shown_.
                               const FieldBossRecord boss = shown_.at(index - 1);
                               const auto monster = gameconfig::monsterVO().find(boss.typeid_);
                               if (!monster) return;
                               const auto head = ui::ownPicture("#aliveBoss/", monster->npcPicId());
                               if (head) cell.setPicture("head", *head);
                               // Without a picture of its own the row hides the head, so the cell
                               // does not show one that belongs to another boss.
                               if (!head) BossLooks::hideIfPlaced(cell, "head");
                               cell.setText("name", monster->displayName());
                               cell.setText("map", mapNameOf(monster->findMapName()));
                               if (showAllBoss_) {
                                   cell.setText("level", boss.isAlive() ? "已刷新" : "未刷新",
                                                boss.isAlive() ? ui::color::green : ui::color::def1);
                               } else {
                                   cell.setText("level", fmt::format("Lv.{}", monster->level()), ui::color::def1);
                               }
                               // The handler is set on each update, outside placeOnce, so a cell
                               // updated for a different row sends the role to that row's boss.
                               cell.placeOnce("go", [] { return ui::newGreen3Button("传  送"); }).onClick([this, boss] {
                                   goTo(boss);
                               });
                           },
                       .onSelect =
                           [this](int index) {
                               index_ = index;
                               lastSelectTypeId_ = shown_.at(index - 1).typeid_;
                               showDetail();
                           },
                   }));
    } else {
        list_->flushView(static_cast<int64_t>(shown_.size()));
    }
    list_->setItemSelected(index_);
    showDetail();
}

// Draws the details for index_. With no valid row or no monster row it blanks both texts, hides
// the info button and leaves the drops empty.
void AliveBossView::showDetail() {
    const bool has = index_ >= 1 && index_ <= static_cast<int>(shown_.size());
    const auto monster = has ? gameconfig::monsterVO().find(shown_.at(index_ - 1).typeid_) : std::nullopt;
    setText("bossName", monster ? fmt::format("{} Lv.{}", monster->displayName(), monster->level()) : "");
    // The rebirth time is in seconds: 1800 gives 30 minutes. Dividing by 60.0 keeps the fraction,
    // so 90 gives 1.5 and not 1.
    setText("interval", monster ? fmt::format("刷新间隔：{}分钟", text::number(monster->rebirthTime() / 60.0)) : "");
    setShown({"info"}, monster.has_value());
    // Placed before the return below, so the strip also exists when there is no monster to fill
    // it.
    auto& drops = place("drops", ui::newRewardPreview(DETAIL_DROPS, {.showNum = false}));
    if (!monster) return;
    BossLooks::showFigure(*this, "figure", monster->typeid_());
    drops.show(BossDrops::asItemRows(rewardsOf(monster->typeid_())));
}

// The month-card check comes first, since both moves start at once. transferFromList also requires
// a placement for walked bosses; go does not check for one.
void AliveBossView::goTo(const FieldBossRecord& boss) {
    if (BossFBModel::isMonthBoss(boss.typeid_) && !FieldBossMoves::passesMonthCardCheck()) return;
    if (Helper::isMyRoleCanFly()) {
        FieldBossMoves::transferFromList(boss.typeid_);
    } else {
        FieldBossMoves::go(boss.typeid_);
    }
}

BossInfoView::BossInfoView(int64_t offerbossid) : BaseLayer({.touches = Touches::Inside}), offerbossid_(offerbossid) {}

void BossInfoView::build() {
    const auto& levels = BossListModel::getInstance().getBossLevels();
    if (levels.empty()) return;
    auto& list = place("levels",
                       ui::newSimpleTableview({
                           .cell = "BossInfoView.level",
                           .count = static_cast<int>(levels.size()),
                           .defaultIndex = defaultRow(),
                           .updateCell =
                               [](TableCell& cell, int index) {
                                   const auto& level = BossListModel::getInstance().getBossLevels().at(index - 1);
                                   ui::fitCaption(cell.setText("caption", levelCaption(level)), cell.get<Sprite>("bg"));
                               },
                           .onSelect = [this](int row) { showMaps(row); },
                       }));
    static_cast<void>(list);
    // Counts change while the page is open. Only an update for the level on display needs a
    // redraw, and row 0 asks showMaps to stay on that level.
    BossListModel::getInstance().bossUpdated.connect(*this, [this](const BossEntry& entry) {
        if (entry.boss_level == bossLevel_) showMaps(0);
    });
}

// Chooses the opening row: from the offered boss when there is one, otherwise from the role. The
// helpers return 0 for no match, which the last line turns into row 1.
int BossInfoView::defaultRow() const {
    const auto& levels = BossListModel::getInstance().getBossLevels();
    // Needs the levels in ascending order, because it stops at the first one above the limit. For
    // levels 80, 100 and 120 a limit of 109 gives row 2, and a limit of 70 gives 0.
    const auto lastNotAbove = [&levels](int64_t limit) {
        int found = 0;
        for (int row = 1; row <= static_cast<int>(levels.size()); ++row) {
            if (levels[row - 1].boss_level > limit) break;
            found = row;
        }
        return found;
    };
    const auto firstOfGrade = [&levels](int64_t grade) {
        const auto found = std::ranges::find(levels, grade, &BossListModel::Level::grade);
        return found == levels.end() ? 0 : static_cast<int>(found - levels.begin()) + 1;
    };
    int row = 0;
    if (offerbossid_ != 0) {
        if (const auto monster = gameconfig::monsterVO().find(offerbossid_)) {
            // Grade goes before level, so a boss with a grade is looked up by it even when its
            // level is set too.
            if (monster->grade() > 0) {
                row = firstOfGrade(monster->grade());
            } else if (monster->level() > 0) {
                row = lastNotAbove(monster->level());
            }
        }
    } else if (myRole().level() < GRADE_LEVEL) {
        row = lastNotAbove(myRole().level());
    } else {
        row = firstOfGrade(myRole().grade());
    }
    // Also catches an offered id without a monster row, which leaves row at 0.
    return row >= 1 && row <= static_cast<int>(levels.size()) ? row : 1;
}

// A row in range switches bossLevel_; any other value keeps it and only reloads the maps.
// bossLevel_ is what later updates are compared with, so it has to be set before the list is read.
void BossInfoView::showMaps(int row) {
    const auto& levels = BossListModel::getInstance().getBossLevels();
    if (row >= 1 && row <= static_cast<int>(levels.size())) bossLevel_ = levels.at(row - 1).boss_level;
    const auto maps = BossListModel::getInstance().getBossListByBossLevel(bossLevel_);
    auto& list = place(
        "maps", ui::newList<BossEntry>({.cell = "BossInfoView.map"}, [](TableCell& cell, const BossEntry& entry) {
            cell.setText("name", mapNameOf(entry.map_id));
            cell.place("count",
                       ui::newMultiLabel({{"剩余数量"}, {text::number(entry.boss_num), ui::color::green}, {"只"}}));
            cell.placeOnce("go", [] { return ui::newGreen3Button("传 送"); }).onClick([mapId = entry.map_id] {
                // The check is made on the map the button stands for, not on the first floor that
                // the role is then taken to.
                if (isMonthCardMap(mapId) && !FieldBossMoves::passesMonthCardCheck()) return;
                FieldBossMoves::transferToGroup(mapId);
            });
        }));
    list.show(maps);
}

// A request without an id becomes boss 0.
BossInfoSubView::BossInfoSubView(const OpenCloseRequest& request)
    : BasePanel({.style = 2, .size = {652, 503}}), bossId_(request.id.value_or(0)) {}

void BossInfoSubView::build() {
    // An id without a row still builds the panel, with an empty title and no description.
    const auto* info = gameconfig::bossInfo2().find(bossId_);
    setTitleTxt(info ? info->bossName() : "");
    if (info) place("desc", ui::newScrollText(HtmlUtil::fromDesign(info->desc())));
    place("drops", ui::newRewardPreview(INFO_DROPS, {.gap = 16, .showNum = false}))
        .show(BossDrops::asItemRows(rewardsOf(bossId_)));
    place("transfer", ui::newGreen1Button("传 送", [id = bossId_] { FieldBossMoves::transferFromInfo(id); }));
    // go closes only the hall, so this button closes the information panel itself;
    // transferFromInfo closes both. The id is captured by value, so the handler does not reach
    // into the panel it closes.
    place("walk", ui::newYellow1Button("前 往", [id = bossId_] {
              FieldBossMoves::go(id);
              closePanel(EventType::OPEN_CLOSE_BOSS_INFO_SUB_VIEW);
          }));
}
