/*
 * Carries out a chat link, given as a kind number and up to two optional text arguments, mostly by
 * opening a panel. Two constant tables drive it: one maps a kind to a function that does the whole
 * job, the other maps it to a panel event and a small function that builds the panel's request.
 * followLinkKind asks the action table first, then the panel table, and there checks the player's
 * level before anything opens.
 */
#include "base/Log.h"
#include "base/Text.h"
#include "features/mainScreen/chat/ChatHooks.h"
#include "features/mainScreen/chat/ChatLinks.h"
#include "game/jump/JumpHooks.h"
#include "game/role/RoleModel.h"
#include "game/scene/Travel.h"
#include "game/social/SocialRequests.h"
#include "runtime/events/Dispatcher.h"
#include "ui/notices/Tips.h"

namespace chat {
namespace {

using enum EventType;

// Empty both for a missing argument and for one that is not a number, so callers treat the two
// alike.
std::optional<int64_t> numberOf(const std::optional<std::string>& argument) {
    return argument ? text::toInt(*argument) : std::nullopt;
}

// How a link's arguments become the panel's request.

OpenCloseRequest bare(const LinkArguments&) {
    return {};
}

// The tab is a template argument because the table holds plain function pointers, which cannot
// carry a captured value.
template <int TAB>
OpenCloseRequest fixedTab(const LinkArguments&) {
    return {.index = TAB};
}

// SHIFT leads from the link's count to the panel's: with a SHIFT of 1, the argument 0 gives index
// 1. Without a readable number the request is the same as that of bare.
template <int SHIFT = 0>
OpenCloseRequest asTab(const LinkArguments& arguments) {
    const auto tab = numberOf(arguments.first);
    return tab ? OpenCloseRequest{.index = static_cast<int>(*tab + SHIFT)} : OpenCloseRequest{};
}

// A missing number counts as 0 and gives index 1; 2 gives 3, and 9 is held at 4 and gives 5.
OpenCloseRequest forgeTab(const LinkArguments& arguments) {
    constexpr int64_t LAST = 4;
    return {.index = static_cast<int>(std::clamp<int64_t>(numberOf(arguments.first).value_or(0), 0, LAST) + 1)};
}

// Only the presence of the argument counts, not its value: even 0 gives 2.
OpenCloseRequest secondTabIfAny(const LinkArguments& arguments) {
    return {.index = arguments.first ? 2 : 1};
}

OpenCloseRequest asType(const LinkArguments& arguments) {
    return {.type = numberOf(arguments.first)};
}

OpenCloseRequest asId(const LinkArguments& arguments) {
    return {.id = numberOf(arguments.first)};
}

OpenCloseRequest instanceAndTeam(const LinkArguments& arguments) {
    return {.id = numberOf(arguments.first), .data = numberOf(arguments.second)};
}

// A row that sets a level needs a tip too, as the tip is the only answer a player below that level
// gets.
struct PanelLink {
    int64_t kind;
    EventType event;
    OpenCloseRequest (*request)(const LinkArguments&) = bare;
    int level = 0;
    const char* belowLevelTip = "";
};

// The action table is searched first, so a kind that stands in both tables never gets here.
// Several kinds may open the same panel, as 56 and 96 do.
constexpr PanelLink PANEL_LINKS[] = {
    {4, OPEN_CLOSE_FORGE_VIEW, forgeTab},
    {11, OPEN_CLOSE_SHOP_VIEW},
    {22, OPEN_CLOSE_ACTIVITY_PLAY_VIEW, fixedTab<2>},
    {23, OPEN_CLOSE_RANKING_VIEW},
    {29, OPEN_CLOSE_ACHIEVEMENT_VIEW, fixedTab<2>},
    {42, OPEN_CLOSE_ONLINEREWARD_VIEW, fixedTab<7>},
    {56, OPEN_CLOSE_XINFUTEHUI_VIEW},
    {57, OPEN_CLOSE_VIP_VIEW},
    {65, OPEN_CLOSE_FIND_TREASURE_VIEW},
    {67, OPEN_CLOSE_DAILY_RECHARGE_VIEW},
    {70, OPEN_CLOSE_REALM_VIEW},
    {96, OPEN_CLOSE_XINFUTEHUI_VIEW},
    {97, OPEN_CLOSE_DOMINATE_VIEW, fixedTab<3>, 80, "人物等级达到80级时开放！"},
    {209, OPEN_CLOSE_JIERI_VIEW, asTab},
    {211, OPEN_CLOSE_STALL_VIEW, asId, 60, "60级才可以进行摆摊！"},
    {213, OPEN_CLOSE_DAYSPECIAL_VIEW},
    {216, OPEN_CLOSE_DOMINATE_VIEW},
    {218, OPEN_CLOSE_ROLE_VIEW, fixedTab<1>},
    {219, OPEN_CLOSE_ROLE_VIEW, fixedTab<1>},
    {222, OPEN_CLOSE_QUANMINGKUAFU_VIEW, secondTabIfAny},
    {226, OPEN_CLOSE_BAIFU_VIEW, asTab},
    {230, OPEN_BOSS_SUBVIEW_FROM_CHAT, instanceAndTeam},
    {246, OPEN_CLOSE_GOD_STONE_VIEW},
    {247, OPEN_CLOSE_LOTTERY_VIEW},
    {250, OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, asType},
    {252, OPEN_CLOSE_CELEBRATION_VIEW, asTab<1>},
    {253, OPEN_CLOSE_HE_FU_HUO_DONG_VIEW, asTab},
    {261, OPEN_CLOSE_REBATE_ACT_VIEW, asTab<1>},
    {267, OPEN_CLOSE_COLLEGE_VIEW, asTab},
    {273, OPEN_CLOSE_GOD_OF_WAR_VIEW},
    {274, OPEN_CLOSE_RECHARGE_VIEW, fixedTab<4>},
    {276, OPEN_CLOSE_TIMERBUY_VIEW},
    {278, OPEN_CLOSE_VORIVAD_VIEW, asTab<1>},
    {285, OPEN_CLOSE_ZHULIN_VIEW, asTab},
    {293, OPEN_CLOSE_SPECIAL_SALE_VIEW},
    {301, OPEN_CLOSE_GOD_OF_WAR_VIEW},
    {302, OPEN_CLOSE_SPECIAL_RING_VIEW},
    {303, OPEN_CLOSE_HONGBAOTEQUAN_VIEW},
    {305, OPEN_CLOSE_REDBAG_ACT_VIEW},
    {315, OPEN_CLOSE_JUHUASUAN_VIEW},
    {999, OPEN_CLOSE_BAIFU_VIEW, asTab},
    {1000, OPEN_CLOSE_CROSS_SERVER_ONE_VS_ONE_VIEW, bare, 120, "跨服英雄会活动120级才可以参加！"},
    {1001, OPEN_CLOSE_CROSS_SEVER_THREE_VS_THREE_VIEW, bare, 120, "跨服3V3活动120级才可以参加！"},
};

// The kinds that do more.

void applyToFamily(const LinkArguments& arguments) {
    if (arguments.first) ask<REQUEST_FAMILY_APPLY>(FamilyApplication{.family_id = *arguments.first});
}

// The pointer to member selects the flag to read, so both packs share this code. The tip appears
// only when the hook is set and its flag is false; with no hook set, the panel opens.
void openRechargePack(bool JumpHooks::RechargeOffers::*isOpen, const char* takenTip) {
    const auto& offers = JumpHooks::getInstance().rechargeOffers;
    if (offers && !(offers().*isOpen)) return ui::showTip(HtmlUtil::escape(takenTip));
    openPanel(OPEN_SOME_FIRST_RECHARGE_VIEW);
}

void openFirstPack(const LinkArguments&) {
    openRechargePack(&JumpHooks::RechargeOffers::firstOpen, "已领取过首充奖励！");
}

void openSecondPack(const LinkArguments&) {
    openRechargePack(&JumpHooks::RechargeOffers::secondOpen, "已领取过连充奖励！");
}

void openGrowthLine(const LinkArguments& arguments) {
    struct Line {
        int position;
        const char* closedTip;
    };
    // A line's place, counted from 1, is also the index sent to the panel, so reordering the rows
    // changes which tab opens.
    static constexpr Line LINES[] = {
        {RoleModel::ZUOQILOADPOSITION, "当前暂未开启人物坐骑！"},
        {RoleModel::CHIBANGLOADPOSITION, "当前暂未开启人物翅膀！"},
        {RoleModel::JUEWEILOADPOSITION, "当前暂未开启人物符箓！"},
        {RoleModel::ZHENFALOADPOSITION, "当前暂未开启人物魔环！"},
        {RoleModel::LINGHUOLOADPOSITION, "当前暂未开启人物灵火！"},
        {RoleModel::XINHUNLOADPOSITION, "当前暂未开启人物灵魂！"},
        {RoleModel::YIJINGLOADPOSITION, "当前暂未开启人物经脉！"},
    };
    // A link with one argument numbers the lines with a gap.
    constexpr int64_t GAP = 4;
    int64_t tab = numberOf(arguments.first).value_or(0);
    // With one argument, 1 to 3 stay as they are, 4 stands for no line and becomes 0, and 5 to 8
    // become 4 to 7. With a second argument the number is taken as it is.
    if (!arguments.second && tab >= GAP) tab = tab == GAP ? 0 : tab - 1;
    const Line* line = nth(LINES, tab);
    // Tab 0 matches no line, so a missing or unreadable number ends here without a tip, as does
    // one above 7.
    if (!line) return;
    if (myRole().upgradeOrder(line->position) <= 0) return ui::showTip(HtmlUtil::escape(line->closedTip));
    openPanel(OPEN_CLOSE_PRACETICE_VIEW, {.index = static_cast<int>(tab)});
}

void flyToNpc(const LinkArguments& arguments) {
    if (const auto npcId = numberOf(arguments.first)) GameUtil::carryOrWalkToNpcAndOpen(*npcId);
}

void linkKindsWalkToNpc(const LinkArguments& arguments) {
    if (const auto npcId = numberOf(arguments.first)) GameUtil::findNpcAndOpen(*npcId);
}

void openWarGodContract(const LinkArguments&) {
    constexpr int64_t LAST_CONTRACT = 3;
    // From 3 on the link does nothing and gives no tip.
    if (callHook(ChatHooks::getInstance().getMaxQiYueHavenBuy) < LAST_CONTRACT) {
        openPanel(OPEN_CLOSE_FASHENCONTRACT_VIEW);
    }
}

void openDirectPurchase(const LinkArguments& arguments) {
    // An empty optional compares as less than any number, so a missing or unreadable id opens
    // nothing, just like 0.
    if (numberOf(arguments.first) > 0) openPanel(OPEN_CLOSE_ZHIGOU_VIEW, asId(arguments));
}

struct ActionLink {
    int64_t kind;
    void (*callback)(const LinkArguments&);
};

constexpr ActionLink ACTION_LINKS[] = {
    {8, applyToFamily},       {46, openFirstPack},       {63, openGrowthLine},  {69, flyToNpc},
    {86, linkKindsWalkToNpc}, {188, openWarGodContract}, {208, openSecondPack}, {296, openDirectPurchase},
};

}  // namespace

void followLinkKind(int64_t kind, const LinkArguments& arguments) {
    const auto ofKind = [kind](const auto& link) { return link.kind == kind; };
    // Action links leave here, before the level check; a function in that table must make its own
    // checks.
    if (const ActionLink* action = findIf(ACTION_LINKS, ofKind)) return action->callback(arguments);
    const PanelLink* panel = findIf(PANEL_LINKS, ofKind);
    if (!panel) return gprint("缺少对应类型{}的配置！", kind);
    if (myRole().level() < panel->level) return ui::showTip(HtmlUtil::escape(panel->belowLevelTip));
    // The request is built only now, after the level check has passed.
    openPanel(panel->event, panel->request(arguments));
}

}  // namespace chat
