/*
 * Shows the material instances in one panel and adapts the shared `DungeonPanel` to their kinds:
 * those opened by role level, those gated by server day and rebirth tier, and the star-soul
 * instance with its own stages, purchases and messages. `build` places the star-soul controls
 * hidden and asks for the star-soul info; `showRow` then switches the controls to suit the
 * selected row. Each info message may move the selection to the star-soul row and refreshes its
 * texts, which are read from `DungeonModel` and not stored here.
 */
#include "features/instances/dungeonPanels/CaiLiaoFBView.h"

#include <fmt/format.h>

#include "base/Text.h"

#include "features/instances/dungeon/DungeonController.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/util/OpenGate.h"
#include "proto/xinghun_fb.pb.h"
#include "proto/xinghun_fb.send.h"
#include "runtime/state/DataGlobal.h"
#include "tables/mapServerVO.h"
#include "tables/xinghunFB.h"
#include "ui/windows/AlertView.h"

namespace {

namespace CopyType = gameconfig::CopyType;

// The row of `xinghunFB` that holds both the reward preview and the purchase prices.
constexpr int64_t STAR_SOUL_SETTINGS = 1;

bool isStarSoul(const DungeonPanel::Instance& row) {
    return row.copyType() == CopyType::STAR_SOUL;
}

bool isGatedKind(const DungeonPanel::Instance& row) {
    return row.copyType() == CopyType::GATED_MATERIAL;
}

/// Opens by server day and rebirth tier rather than by level.
bool isGated(const DungeonPanel::Instance& row) {
    // A map without an entry cost counts as gated too, whatever its kind. The star-soul row never
    // does, so callers that want its gate, such as `conditionOf`, test for it separately.
    return isGatedKind(row) || (!isStarSoul(row) && !gameconfig::mapServerVO().at(row.mapId()).enter_cost());
}

int64_t tierOf(const DungeonPanel::Instance& row) {
    return gameconfig::mapServerVO().at(row.mapId()).enter_reincarnation();
}

bool isGateOpen(const DungeonPanel::Instance& row) {
    const bool isDayReached = GameUtil::isServerDayReached(row.opendays());
    return isDayReached && myRole().grade() >= tierOf(row);
}

std::string gateText(const DungeonPanel::Instance& row) {
    return fmt::format("开服{}天后，转生达到{}", row.opendays(), GameUtil::getFlyRaiseName(tierOf(row)));
}

const moxproto::m_xinghun_fb_info_toc* starSoulInfo() {
    const auto* info = DungeonModel::getInstance().getXingHunFBInfo();
    // Info without a stage number is treated as not yet received, so callers need just the one
    // null check.
    return info && info->has_gk_num() ? info : nullptr;
}

}  // namespace

CaiLiaoFBView::CaiLiaoFBView(const OpenCloseRequest& request)
    : DungeonPanel(request, DungeonModel::getCailLiaoFBVO(), ui::color::green) {}

void CaiLiaoFBView::build() {
    setTitleTxt("材料副本");
    // `showRow` switches and fills these controls, so they are placed before the base class builds
    // the panel.
    placeStarSoulControls();
    DungeonPanel::build();
    // Watching starts before the request goes out, so the reply cannot be missed.
    watch(DungeonModel::getInstance().xinghunFBInfoCame, [this] { updateXingHunFB(); });
    send::m_xinghun_fb_info_tos();
}

// The texts given here are only starting values; `updateXingHunFBMsg` overwrites stage, challenges
// and purchases once the info has come.
void CaiLiaoFBView::placeStarSoulControls() {
    setText("stageTitle", "当前关卡：");
    setText("stage", "第1关", ui::color::green);
    setText("challengeTitle", "剩余挑战次数：");
    setText("challenges", "1", ui::color::green);
    setText("purchases", "（今日还可购买2次）", ui::color::green);
    place("plusBtn", ui::newAddButton([this] { buyChallenge(); }));
    place("resetBtn", ui::newRed1Button("重置副本", [] {
              ui::confirm("重置后副本将回到第1关，再次挑战需要消耗挑战次数，确定重置吗？",
                          send::m_xinghun_fb_reset_tos);
          }));
    setText("note", "王者月卡免费扫荡", ui::color::yellow1);
    setText("descTitle", "副本说明：");
    setShown({"stageTitle", "stage", "challengeTitle", "challenges", "plusBtn", "purchases", "resetBtn"}, false);
}

void CaiLiaoFBView::showRow(const Instance& row) {
    // The base goes first, so that the visibility set below has the last word. The same controls
    // serve all rows, which is why each is set both ways on every change of row.
    DungeonPanel::showRow(row);
    const bool starSoul = isStarSoul(row);
    setShown({"stageTitle", "stage", "challengeTitle", "challenges", "plusBtn", "purchases", "resetBtn"}, starSoul);
    setShown({"remainTitle", "remain", "sweepBtn"}, !starSoul);
    setShown({"buyBtn"}, !starSoul && !isGated(row));
    setHtml("desc", HtmlUtil::fromDesign(row.desc()));
    setShown({"descTitle", "desc"}, starSoul || isGated(row));
    setShown({"note"}, !starSoul && dataGlobal().month_vip_lv < row.freeSweepVipLevel());
    if (starSoul) updateXingHunFBMsg();
}

std::pair<std::string, bool> CaiLiaoFBView::conditionOf(const Instance& row) const {
    if (isStarSoul(row) || isGated(row)) return {gateText(row), isGateOpen(row)};
    const int64_t level = gameconfig::mapServerVO().at(row.mapId()).enter_level();
    return {fmt::format("{}级", level), myRole().level() >= level};
}

// Only the gated kind refuses a sweep here; a row that `isGated` accepts merely for lacking an
// entry cost gets the empty text, as does an open one.
std::string CaiLiaoFBView::gateRefusal(const Instance& row) const {
    return isGatedKind(row) && !isGateOpen(row) ? gateText(row) + "才可扫荡" : "";
}

bool CaiLiaoFBView::isSweepFree(const Instance& row) const {
    return dataGlobal().month_vip_lv >= row.freeSweepVipLevel();
}

// True when there is no price list or its first price is 0: both an empty list and {0, 50}
// qualify, {50} does not.
bool CaiLiaoFBView::claimsSweepAtOnce(const Instance& row) const {
    const std::vector<int64_t> offer = row.muti_gold();
    return offer.empty() || offer.front() == 0;
}

void CaiLiaoFBView::enter(const Instance& row) {
    if (isStarSoul(row)) return send::m_xinghun_fb_enter_tos();
    DungeonPanel::enter(row);
}

ItemList CaiLiaoFBView::previewOf(const Instance& row) const {
    ItemList items;
    if (!isStarSoul(row)) return items;
    for (const config::Tuple& pair : gameconfig::xinghunFB().at(STAR_SOUL_SETTINGS).preview()) {
        const int64_t* typeId = nth(pair, 1);
        const int64_t* bind = nth(pair, 2);
        // Entries without a positive item type are skipped, and a missing bind mark means unbound.
        // The amount shown is always 1.
        if (typeId && *typeId > 0) items.push_back({*typeId, 1, bind && *bind == 1});
    }
    return items;
}

// The gated kind looks only at its gate and the free sweep. For the rest, missing goods come
// first, and a free sweep also needs the role's level: with a `sweepLevel` of 80, a role at 75 is
// pointed to entering instead.
DungeonPanel::Finger CaiLiaoFBView::fingerOf(const Instance& row) const {
    if (isStarSoul(row)) return Finger::None;
    const bool isFree = isSweepFree(row);
    if (isGatedKind(row)) {
        if (!isGateOpen(row)) return Finger::None;
        return isFree ? Finger::Sweep : Finger::Enter;
    }
    if (!isGoodsEnough()) return Finger::Buy;
    return row.sweepLevel() <= myRole().level() && isFree ? Finger::Sweep : Finger::Enter;
}

void CaiLiaoFBView::updateXingHunFB() {
    const auto* info = starSoulInfo();
    if (!info) return;
    // A default index that is already set wins over the search. The star-soul row is judged by
    // `tz_num`, because the model's entry counts leave it out.
    const int index = defaultIndex_.value_or(firstRowWhere(
        [this, info](const Instance& row) { return (isStarSoul(row) && info->tz_num() > 0) || remainingOf(row) > 0; }));
    // Selects only when the result is the star-soul row; for any other, this message leaves the
    // player's selection alone.
    if (const Instance* row = nth(rows(), index); row && isStarSoul(*row)) selectRow(index);
    updateXingHunFBMsg();
}

void CaiLiaoFBView::updateXingHunFBMsg() {
    const auto* info = starSoulInfo();
    const Instance* row = selected();
    // With another row selected these texts are hidden, and `showRow` calls this again when the
    // star-soul row is chosen.
    if (!info || !row || !isStarSoul(*row)) return;
    setText("stage", fmt::format("第{}关", info->gk_num()));
    setText("challenges", text::number(info->tz_num()));
    setText("purchases", fmt::format("（今日还可购买{}次）", info->gm_num()));
}

void CaiLiaoFBView::buyChallenge() const {
    const auto* info = starSoulInfo();
    if (!info) return;
    if (info->gm_num() <= 0) return ui::showTip("购买次数已用完");
    const std::vector<int64_t> prices = gameconfig::xinghunFB().at(STAR_SOUL_SETTINGS).consume();
    if (prices.empty()) return;
    // Prices rise through the list by purchases already made, and positions count from 1: with
    // three prices, none bought takes the first, and five bought gives 6, clamped to the third.
    // The clamp and the check for an empty list make the dereference below valid.
    const int64_t* price = nth(prices, std::clamp<int64_t>(info->ygm_num() + 1, 1, std::ssize(prices)));
    ui::confirm(HtmlUtil::format("是否消耗{}钻石购买1次副本挑战次数？", *price), [] { send::m_xinghun_fb_buy_tos(1); });
}
