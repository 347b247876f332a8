/*
 * Fills the field-boss panel from DaBaoOutlineModel and swaps between two contents: a grid of boss
 * pictures and the detail of one boss. The model's signal redraws the grid, a tap on a picture
 * opens that boss's detail, and the detail's back button draws the grid again. Each content
 * removes the other before it is placed, so "grid" and "detail" never stand together.
 */
#include "features/bosses/fieldOutline/DaBaoOutlineView.h"

#include "config/derived/Bosses.h"
#include "features/bosses/BossDirectory.h"
#include "features/bosses/fieldOutline/DaBaoOutlineModel.h"
#include "game/scene/Travel.h"
#include "ui/basics/Nodes.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int DA_BAO_OUTLINE_VIEW_TEXT_SIZE = 21;

std::string bossPicture(const std::string& name) {
    return ui::ownPicture("#bossHead/", name).value_or("");
}

}  // namespace

void DaBaoOutlineView::build() {
    setTitleTxt("野外首领");
    place("directory", ui::opensPanel(ui::newTextButton("藏宝图"), EventType::OPEN_CLOSE_DABAONPC_VIEW));
    // An open detail is left alone when new records arrive, so the player is not thrown back to
    // the grid while reading. The back button then draws the grid from the newest records.
    ui::watch(this, DaBaoOutlineModel::getInstance().dabao_boss_info, [this](const std::vector<FieldBossRecord>&) {
        if (!find<Node>("detail")) createDaBaoOutlineView();
    });
    createDaBaoOutlineView();
}

void DaBaoOutlineView::onCloseClickedHandler() {
    closePanel(EventType::OPEN_CLOSE_DABAOOUTLINE_VIEW);
}

void DaBaoOutlineView::createDaBaoOutlineView() {
    // Both go before the check for records, so an empty list leaves no outdated bosses on the
    // panel.
    removeChildByName("detail");
    removeChildByName("grid");
    const auto& records = DaBaoOutlineModel::getInstance().getDaBaoBossInfo();
    if (records.empty()) return;
    std::vector<BossDirectory::Place> places;
    for (const FieldBossRecord& record : records) {
        const auto* row = gameconfig::bossInfo2().find(record.typeid_);
        if (!row) continue;
        // The tap comes after this loop has ended, so the callback keeps its own id and not a
        // reference to the record, which a rebuild of the model may replace.
        const int64_t bossId = record.typeid_;
        places.push_back({.head = bossPicture(row->headImgPath()),
                          .name = bossPicture(row->bossNamePath()),
                          .refreshed = record.isAlive(),
                          .open = [this, bossId] { createDaBaoOutlineDetailview(bossId); }});
    }
    place("grid", BossDirectory::newGrid(std::move(places)));
}

void DaBaoOutlineView::createDaBaoOutlineDetailview(int64_t bossId) {
    const auto* found = gameconfig::bossInfo2().find(bossId);
    if (!found) return;
    const gameconfig::bossInfoRow row = *found;
    // Removed only once the row is known: an id without a row leaves the grid as it was.
    removeChildByName("grid");
    std::vector<Markup> lines;
    // A boss without a bound gets no condition line, and its text starts with the description.
    if (const auto condition = DaBaoOutlineModel::conditionText(row); !condition.empty())
        lines.push_back(HtmlUtil::font(condition, "#ffffff", DA_BAO_OUTLINE_VIEW_TEXT_SIZE));
    lines.push_back(HtmlUtil::font(HtmlUtil::fromDesign(row.desc()), "#ffffff", DA_BAO_OUTLINE_VIEW_TEXT_SIZE));
    const int64_t npcId = row.npcId();
    place("detail", BossDirectory::newDetail({.title = bossPicture(row.bossNamePath()),
                                              .lines = std::move(lines),
                                              .rewards = row.rewardsId(),
                                              .back = [this] { createDaBaoOutlineView(); },
                                              .goCaption = "前往",
                                              .go =
                                                  [npcId] {
                                                      if (Helper::isMyRoleCanFly()) {
                                                          GameUtil::carryToNpcAndOpen(npcId);
                                                      } else {
                                                          GameUtil::findNpcAndOpen(npcId);
                                                      }
                                                      closePanel(EventType::OPEN_CLOSE_DABAOOUTLINE_VIEW);
                                                  }}));
}
