/*
 * Draws the guild panel's page of standing, notice, buff and activity icons from the shared
 * FamilyModel, and leads from its buttons to dialogs, other panels and the guild map. The page
 * keeps little of its own: level_, a copy of the guild's level that is never below 1, and handles
 * to the level-up dialog and the buff tip, so that opening one again first removes the earlier
 * one. build() places the controls, fills them and then subscribes to the model, whose changes
 * rerun the matching show method. level_ has to be renewed before showValues() runs, because the
 * member limit is looked up by it.
 */
#include "features/guild/familyPanel/FamilyInfoView.h"

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/familyPanel/FamilyDialogs.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/Travel.h"
#include "game/util/Names.h"
#include "runtime/state/GameGlobal.h"
#include "tables/buffVO.h"
#include "tables/family_yunsong.h"
#include "tables/gameDesc.h"
#include "ui/lists/ScrollText.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/NoThroughLayer.h"
#include "ui/windows/PanelsAhead.h"
#include "ui/windows/TopWindows.h"

namespace {

/// The envoy in the main city who leads to the guild map.
constexpr int64_t GUILD_ENVOY_NPC_ID = 10000310;
constexpr int64_t EMPTY_NOTICE_TEXT = 128;
constexpr int CROSS_GUILD_WAR_TAB = 4, CROSS_CHAMPIONSHIP_TAB = 5;

FamilyModel& familyInfoViewModel() {
    return FamilyModel::getInstance();
}

void closeFamilyPanel() {
    closeFamilyView("my");
}

// The division is done in double to keep the fraction: 1250 becomes 12.5, where whole numbers
// would give 12.
std::string percent(int64_t hundredths) {
    return text::number(static_cast<double>(hundredths) / 100) + "%";
}

// The table of these is static and outlives a page, so a tap receives the page as an argument and
// captures none.
struct ActivityIcon {
    const char* key;
    std::function<void(FamilyInfoView&)> tap;
};

}  // namespace

void FamilyInfoView::build() {
    // A record that holds no level yet reads as 0, which is raised to 1 before a configuration row
    // is looked up by it.
    level_ = std::max<int64_t>(1, familyInfoViewModel().getFamilyInfo().level());
    setText("infoTitle", "帮派信息");
    setText("noticeTitle", "帮派公告");
    place("notice", ui::newScrollText({}, {.width = 400, .fontSize = 20}));
    place("levelUp", ui::newYellow1Button("帮派升级", [this] { levelUp(); }));
    place("donate", ui::newGreen1Button("捐  献", [] { ui::openOnTop(std::make_unique<FamilyDonateView>()); }));
    place("guildMap", ui::newBlueButton("帮派地图", [this] { goToGuildMap(); }));
    place("depot", ui::newBlueButton("帮派仓库", [] { FamilyController::getInstance().openDepot(); }));
    place("shop", ui::opensPanel(ui::newBlueButton("帮派商店"), EventType::OPEN_CLOSE_FAMILY_SHOP_VIEW));
    place("mapEnter", ui::opensPanel(ui::newBlueButton("帮派副本"), EventType::OPEN_CLOSE_FAMILY_MAP_ENTER_VIEW));
    place("siege", ui::opensPanel(ui::newTextButton("攻城战"), EventType::OPEN_CLOSE_CHENGZHAN_VIEW));
    place("guardian", ui::opensPanel(ui::newTextButton("守护神"), EventType::OPEN_CLOSE_GUIDE_PS_VIEW));
    if (familyInfoViewModel().isMasterOfFml())
        place("editNotice", ui::newTextButton("修改公告", [] { ui::openOnTop(std::make_unique<FamilyNoticeView>()); }));
    showValues();
    showNotice();
    showBuff();
    showIcons();
    // A new guild record may carry another level, so level_ is copied first and the values are
    // drawn from it afterwards.
    watch(familyInfoViewModel().familyInfo, [this] {
        level_ = std::max<int64_t>(1, familyInfoViewModel().getFamilyInfo().level());
        showValues();
    });
    // The kind tells which part changed. FAMILY_LEVEL passes two of the tests, in this order:
    // level_ is renewed, then the level and the member limit are drawn with it.
    watch(familyInfoViewModel().selfPage, [this](int kind) {
        if (kind == FAMILY_PRIVATE_NOTICE) showNotice();
        if (kind == FAMILY_LEVEL) level_ = std::max<int64_t>(1, familyInfoViewModel().getFamilyInfo().level());
        if (kind == FAMILY_LEVEL || kind == FAMILY_MONEY) showValues();
    });
    // A member who leaves or is expelled changes the count without a new record of the guild.
    watch(familyInfoViewModel().member, [this] { showValues(); });
    // The badge on the "lingpai" icon depends on isNotice3(), so the icons are placed again when
    // the bag changes.
    listen<EventType::BAG_GOODS_CHANGE2>(&FamilyInfoView::showIcons);
}

void FamilyInfoView::showValues() {
    const auto& family = familyInfoViewModel().getFamilyInfo();
    // Without an own member record the guild's name, owner, member count and funds stay blank,
    // while the level still shows level_.
    const bool known = familyInfoViewModel().getFamilyMyinfo() != nullptr;
    const auto row = FamilyModel::configOfLevel(level_);
    setText("name", known ? family.family_name() : "");
    setText("owner", known ? family.owner_role_name() : "");
    setText("level", text::number(level_));
    setText("members", known && row ? fmt::format("{}/{}", family.cur_members(), row->member_limit()) : "");
    setText("money", known ? text::number(family.money()) : "");
    const int faction = family.faction_id();
    // Faction 2 has its own picture, other positive numbers take the first, and without a faction
    // the emblem is hidden, so that one drawn earlier does not remain.
    if (faction > 0) setPicture("emblem", fmt::format("#family/emblem{}.png", faction == 2 ? 2 : 1));
    setShown({"emblem"}, faction > 0);
}

void FamilyInfoView::showNotice() {
    // Trimming makes a notice of nothing but spaces count as empty, so the designers' text from
    // gameDesc stands in for it.
    const std::string notice{text::trim(familyInfoViewModel().getFamilyInfo().private_notice())};
    const auto empty = gameconfig::gameDesc().find(EMPTY_NOTICE_TEXT);
    // The members' notice is what the guild's officers typed: plain text.
    get<ScrollText>("notice").setString(notice.empty() ? HtmlUtil::fromDesign(empty ? empty->desc() : "")
                                                       : HtmlUtil::escape(notice));
}

void FamilyInfoView::showBuff() {
    // An id of 0 means no buff and skips the lookup. An id without a row ends the same way:
    // nothing is placed.
    const int64_t id = familyInfoViewModel().getFamilyBuff();
    const auto row = id ? gameconfig::buffVO().findSent(id) : std::nullopt;
    if (!row) return;
    auto& icon = place("buff", ui::newSpr("buffIcon/" + row->icon()));
    icon.setScale(0.7f);
    ui::onTap(icon, [this] { openBuffTip(); });
    setText("buffRate", percent(row->attack_rate()), ui::color::green);
}

void FamilyInfoView::openBuffTip() {
    // The row is looked up at the tap rather than kept from showBuff(), so the tip tells of the
    // buff that the guild has now.
    const auto row = gameconfig::buffVO().findSent(familyInfoViewModel().getFamilyBuff());
    if (!row) return;
    ui::removeSelf(buffTip_);
    auto tip = ui::newNoThroughLayer({.size = {320, 160}, .outclose = true});
    tip->setName("buffTip");
    // This refers to the layer and not to the pointer that owns it, so the handle can be set from
    // it before place() takes the ownership.
    auto& box = *tip;
    ui::addCentered(box, ui::new9Spr("#common/tipsBg.png", {320, 160}));
    ui::addChild(box, ui::newLabel(row->buff_name() + " 攻防 +" + percent(row->attack_rate()), 20, ui::color::yellow),
                 {16, 136}, anchor::LEFT);
    ui::addChild(box, ui::newHtmlLabel(HtmlUtil::fromDesign(row->desc()), {.width = 288, .fontSize = 18}), {16, 112},
                 anchor::TOP_LEFT);
    buffTip_ = box;
    place("buffTipPlace", std::move(tip));
}

void FamilyInfoView::showIcons() {
    static const ActivityIcon ICONS[] = {
        {"xianji", [](FamilyInfoView&) { openPanel(EventType::OPEN_CLOSE_FAMILY_SACRIFICE_VIEW); }},
        {"wuzi", [](FamilyInfoView& view) { view.goEscort(); }},
        {"lingpai", [](FamilyInfoView&) { openPanel(EventType::OPEN_CLOSE_FAMILY_DECREE_VIEW); }},
        {"kfhh",
         [](FamilyInfoView&) { openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = CROSS_GUILD_WAR_TAB}); }},
        {"kfzb",
         [](FamilyInfoView&) {
             openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = CROSS_CHAMPIONSHIP_TAB});
         }},
    };
    for (const auto& each : ICONS) {
        const std::string key = each.key;
        // The tap is copied into the button's callback, which then needs nothing from this loop.
        auto& icon = place(key, ui::newCustomButton("#family/" + key + ".png", [this, tap = each.tap] { tap(*this); }));
        ui::addChild(icon, ui::newSpr("#family/" + key + "_name.png"), {icon.getContentSize().width / 2, 0},
                     anchor::CENTER);
        if (key == "lingpai" && FamilyModel::isNotice3()) {
            const Size size = icon.getContentSize();
            ui::addChild(icon, ui::newRedPoint("N"), {size.width - 8, size.height - 8}, anchor::CENTER);
        }
    }
}

// A missing own record ends silently, a post without the right gets a tip, and otherwise the
// dialog opens with the level and funds of this moment.
void FamilyInfoView::levelUp() {
    if (!familyInfoViewModel().getFamilyMyinfo()) return;
    if (!familyInfoViewModel().isMasterOfFml()) return ui::showTip("您没有权限给帮派升级");
    ui::removeSelf(levelUp_);
    const auto& family = familyInfoViewModel().getFamilyInfo();
    auto dialog = std::make_unique<FamilyLevelUpView>(family.level(), family.money());
    // The handle is taken before the move below, after which `dialog` is empty.
    levelUp_ = *dialog;
    // A child of the page, which it leaves with.
    constexpr int ABOVE_THE_PAGE = 10;
    ui::addChild(*this, std::move(dialog), getCenter(), anchor::CENTER, ABOVE_THE_PAGE);
}

void FamilyInfoView::goToGuildMap() {
    if (gameGlobal().map.mapId == GUILD_MAP_ID) return ui::showTip("已在帮派地图");
    ui::createAlertView({.desc = "传送至帮派地图，确认前往吗？",
                         .btns = {{"取消"},
                                  {"传  送",
                                   [] {
                                       // This callback captures nothing of the page, so it may
                                       // close the panel that the page belongs to and then start
                                       // the journey.
                                       closeFamilyPanel();
                                       GameUtil::carryToNpcAndOpen(GUILD_ENVOY_NPC_ID);
                                   }}},
                         .needCheckBox = false});
}

// The conditions are tested one after the other, and the first that fails gives the tip: own
// grade, guild level, then the present map. Unlike goToGuildMap(), the journey starts without
// asking.
void FamilyInfoView::goEscort() {
    const auto row = gameconfig::family_yunsong().find(1);
    if (!familyInfoViewModel().hasFamily() || !row) return;
    if (myRole().grade() < row->level())
        return ui::showTip(HtmlUtil::escape("转生等级未达到" + GameUtil::getFlyRaiseName(row->level())));
    if (familyInfoViewModel().getFamilyInfo().level() < row->family_level())
        return ui::showTip(HtmlUtil::format("帮派等级未达到{}级", row->family_level()));
    if (gameGlobal().map.mapId == GUILD_MAP_ID) return ui::showTip("已在帮派地图");
    closeFamilyPanel();
    GameUtil::carryToNpcAndOpen(GUILD_ENVOY_NPC_ID);
}
