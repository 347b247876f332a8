/*
 * Turns the server's messages about the pet and the dog into model changes, tips and panel moves,
 * and hooks, item use and events into requests. A request leaves through send, a handler receives
 * the answer or push and usually writes it to GodOfWarModel, and the model's signals then reach
 * the icon, competition and notice hooks connected in watchModel. Sending a request does not touch
 * the model, so petState keeps giving the old state until a new record arrives. init wires all of
 * this up and has to run first.
 */
#include "features/growth/godOfWar/GodOfWarController.h"

#include "base/Text.h"
#include "features/growth/godOfWar/GodOfWarEvents.h"
#include "features/growth/godOfWar/GodOfWarModel.h"
#include "features/growth/godOfWar/GodOfWarSkillTipView.h"
#include "features/growth/godOfWar/GodPetView.h"
#include "features/growth/godOfWar/SummonZhanshenView.h"
#include "features/inventory/itemUse/ItemUseController.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "features/mainScreen/skillBar/SkillBarHooks.h"
#include "features/recharge/competition/ChongZhiHuiKuiController.h"
#include "features/recharge/competition/ChongZhiHuiKuiModel.h"
#include "features/recharge/competition/CompetitionHooks.h"
#include "game/items/ItemConstant.h"
#include "game/role/RoleModel.h"
#include "proto/jingling.pb.h"
#include "proto/jingling.send.h"
#include "proto/zhanshen.pb.h"
#include "proto/zhanshen.send.h"
#include "runtime/Helper.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapServerVO.h"
#include "tables/zhanshen_shuxing.h"
#include "ui/notices/Tips.h"

namespace {

// Goes out with the pet item's request and is compared with op_type in the reply, so both uses
// must keep the same value.
constexpr int ACTIVATE_BY_ITEM = 2;
constexpr const char* PET_BUTTON = "godofwar";

GodOfWarModel& godOfWarControllerModel() {
    return GodOfWarModel::getInstance();
}

/// Shows `before` + the form's name + `after`, for a form that has a row.
void toastForm(int64_t zhanshenId, const std::string& before, const std::string& after) {
    // The joined text is escaped as a whole, so characters in the table's name cannot act as
    // markup. An id without a row shows nothing.
    if (const auto form = gameconfig::zhanshen_shuxing().find(zhanshenId))
        ui::showTip(HtmlUtil::escape(before + form->name() + after));
}

void m_zhanshen_info_toc(const moxproto::m_zhanshen_info_toc& record) {
    godOfWarControllerModel().setGodOfWarInfo(record);
}

void m_zhanshen_active_toc(const moxproto::m_zhanshen_active_toc& reply) {
    // Taken from the record held when the reply arrives: no record yet, or one at level 0, counts
    // as having had no pet.
    const bool first =
        !godOfWarControllerModel().hasGodOfWarInfo() || godOfWarControllerModel().getGodOfWarInfo().level() == 0;
    if (Helper::errorHandler(reply)) {
        for (const int64_t id : reply.zhanshen_id()) toastForm(id, "激活", "成功");
        // The first pet is called out at once, after the strip of the first summons.
        if (first && reply.op_type() == ACTIVATE_BY_ITEM) SummonZhanshenView::show();
    }
    // A pet item opens the panel, activated or not.
    if (reply.op_type() == ACTIVATE_BY_ITEM) openPanel(EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW);
}

void m_zhanshen_summon_toc(const moxproto::m_zhanshen_summon_toc& reply) {
    toastForm(reply.zhanshen_id(), "召唤", "成功");
}

void m_zhanshen_merge_start_toc(const moxproto::m_zhanshen_merge_start_toc&) {
    ui::showTip("合体成功");
    // Raised before the panel closes, so whatever runs on the closing already finds the flag set.
    godOfWarControllerModel().isShowZhanShenHeTiTiXiao = true;
    closePanel(EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW);
}

void m_zhanshen_morph_toc(const moxproto::m_zhanshen_morph_toc&) {
    ui::showTip("切换幻化成功");
}

void m_zhanshen_upgrade_toc(const moxproto::m_zhanshen_upgrade_toc& reply) {
    ui::showTip("升级成功");
    // Patches level and star into the held record; its state and form stay as the last full record
    // gave them.
    godOfWarControllerModel().changeGodOfWarInfo(reply.level(), reply.star());
    // The competition's level info is asked for again only while this icon's status is 1;
    // otherwise an upgrade sends nothing more.
    if (MainUIModel::getInstance().getIconStatusById(ActIconConstant::ICON_WARGODBIPING) == 1)
        ChongZhiHuiKuiController::m_competition_level_info_tos(ChongZhiHuiKuiModel::COMPETITION_TYPE_WARGOD_LEVEL);
}

void m_jingling_info_toc(const moxproto::m_jingling_info_toc& record) {
    godOfWarControllerModel().setJinglingInfo(record);
}

void m_jingling_upgrade_toc(const moxproto::m_jingling_upgrade_toc& reply) {
    godOfWarControllerModel().setJinglingLv(reply.level());
}

void m_jingling_pick_toc(const moxproto::m_jingling_pick_toc& reply) {
    godOfWarControllerModel().setAutoPick(reply.is_auto());
}

/// The panel opens from the pet's opening level.
bool reachesOpenLevel(const OpenCloseRequest&) {
    // The opening level itself is enough: if it were 80, a role at 79 would get the tip and one at
    // 80 would pass. Without a table row openLevel() gives 0, and the gate lets the role in.
    const int64_t openLevel = GodOfWarModel::openLevel();
    if (myRole().level() >= openLevel) return true;
    ui::showTip(HtmlUtil::escape("人物等级达到" + text::number(openLevel) + "级才开启"));
    return false;
}

// Gives the state as an enum, or nothing when no record has come or the number lies outside the
// known range. The range check must precede the cast, because callers compare the result with enum
// values and treat an empty one as "do nothing".
std::optional<GodOfWarState> petState() {
    if (!godOfWarControllerModel().hasGodOfWarInfo()) return std::nullopt;
    const int state = godOfWarControllerModel().getGodOfWarInfo().state();
    if (state < GodOfWarModel::state_ke_zhao_huan || state > GodOfWarModel::state_yi_he_ti) return std::nullopt;
    return static_cast<GodOfWarState>(state);
}

// Each lambda reads the model when it is called, not when it is stored, so the hooks can be filled
// before the first record arrives.
void fillMainScreenHooks() {
    auto& bar = skillBarHooks();
    bar.getGodOfWarState = petState;
    bar.getIsOpenHeTi = [] { return godOfWarControllerModel().getIsOpenHeTi(); };
    bar.m_zhanshen_summon_tos = [] {
        // The form is looked up at the moment of the call, whereas applyStateAction sends the id
        // its caller passes.
        send::m_zhanshen_summon_tos(0, godOfWarControllerModel().getMaxActivitedGodOfWarId());
    };
    bar.m_zhanshen_reset_tos = [] { send::m_zhanshen_reset_tos(); };
    bar.m_zhanshen_merge_start_tos = [] { send::m_zhanshen_merge_start_tos(); };
    bar.m_zhanshen_merge_end_tos = [] { send::m_zhanshen_merge_end_tos(); };
    competitionHooks().getGodOfWarLevel = [] { return int64_t{godOfWarControllerModel().getGodOfWarInfo().level()}; };
    FuncNotices::add(PET_BUTTON, [] { return godOfWarControllerModel().isHasNotice(); });
}

void watchModel(const Owner& owner) {
    // A full record moves both the icon and the competition tiers; the patch after an upgrade
    // fires godOfWarInfoChange and moves the tiers alone.
    godOfWarControllerModel().godOfWarInfo.connect(owner, [] {
        iconHooks().godOfWarInfo.emit();
        competitionHooks().tiersChanged.emit();
    });
    godOfWarControllerModel().godOfWarInfoChange.connect(owner, [] { competitionHooks().tiersChanged.emit(); });
    godOfWarControllerModel().info_change.connect(owner, [] { FuncNotices::refresh({PET_BUTTON}); });
}

}  // namespace

FEATURE_ENTRY(GodOfWarController)

void GodOfWarController::init() {
    onMessage(m_zhanshen_info_toc);
    // No runtime record of the pet is kept on this side, so its leaving the world changes nothing here.
    onMessage<moxproto::m_zhanshen_notice_toc>([] {});
    // Refusal::Handled goes with the handler's own errorHandler check: a refused activation must
    // still get there to open the panel.
    onMessage(m_zhanshen_active_toc, Refusal::Handled);
    onMessage(m_zhanshen_summon_toc);
    onMessage<moxproto::m_zhanshen_reset_toc>([] {});
    onMessage(m_zhanshen_merge_start_toc);
    onMessage<moxproto::m_zhanshen_merge_end_toc>([] {});
    onMessage(m_zhanshen_morph_toc);
    onMessage(m_zhanshen_upgrade_toc);
    onMessage(m_jingling_info_toc);
    onMessage(m_jingling_upgrade_toc);
    onMessage(m_jingling_pick_toc);
    panel_.opensOn(EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW,
                   {.atlases = {"allPlist/godOfWar.plist"}, .gate = reachesOpenLevel});
    skillTip_.opensOn(EventType::OPEN_CLOSE_GOD_OF_WAR_SKILL_TIP_VIEW, {.whenOpen = WhenOpen::Rebuild});
    listen<EventType::DO_SUMMON_ZHANSHEN>([] { doCallGodOfWar(); });
    // The item's reserveField is sent as the id to activate. The count is ignored, so one use
    // sends one request however many were chosen.
    ItemUseController::getInstance().addRoute(
        {.applies = [](const GoodsModel& goods) { return goods.kind() == ItemKind::BATTLE_PET; },
         .act = [](const GoodsPtr& goods,
                   int64_t) { send::m_zhanshen_active_tos(ACTIVATE_BY_ITEM, goods->itemConfig().reserveField()); }});
    fillMainScreenHooks();
    watchModel(*this);
}

// Chooses by two facts: the pet's state and whether its present form can merge. A form that cannot
// merge switches between Resting and Summoned, one that can between Summoned and Merged. A resting
// pet whose form can merge therefore gets no request from here.
void GodOfWarController::applyStateAction(int64_t zhanshenId) {
    const auto state = petState();
    if (!state) return;
    const bool merges = godOfWarControllerModel().getIsOpenHeTi();
    // Each match returns at once, so a call sends one request at most.
    if (!merges && state == GodOfWarState::Resting) return send::m_zhanshen_summon_tos(0, zhanshenId);
    if (!merges && state == GodOfWarState::Summoned) return send::m_zhanshen_reset_tos();
    if (merges && state == GodOfWarState::Summoned) return send::m_zhanshen_merge_start_tos();
    if (merges && state == GodOfWarState::Merged) return send::m_zhanshen_merge_end_tos();
}

void GodOfWarController::doCallGodOfWar() {
    const auto map = gameconfig::mapServerVO().find(gameGlobal().map.mapId);
    const auto state = petState();
    // All three must hold: the map has a row, the row asks for automatic summoning, and the pet's
    // state is known.
    if (!map || map->auto_summon() != 1 || !state) return;
    const bool merges = godOfWarControllerModel().getIsOpenHeTi();
    // On such a map a merged pet is asked to end its merge, and a resting one that cannot merge is
    // summoned. In the other combinations nothing is sent.
    if (merges && state == GodOfWarState::Merged) send::m_zhanshen_merge_end_tos();
    if (!merges && state == GodOfWarState::Resting)
        send::m_zhanshen_summon_tos(0, godOfWarControllerModel().getMaxActivitedGodOfWarId());
}
