#include "game/jump/PanelJumps.h"

#include <algorithm>

#include "config/ActIconConstant.h"
#include "runtime/events/Dispatcher.h"

namespace {

using namespace ConfigEventConstants;

std::optional<int> tabOf(std::optional<int64_t> number, int shift = 0) {
    if (!number) return std::nullopt;
    return static_cast<int>(*number + shift);
}

// How a command's arguments become the panel's request.

OpenCloseRequest bare(const ConfigEventArgs&) {
    return {};
}

OpenCloseRequest asTab(const ConfigEventArgs& command) {
    return {.index = tabOf(command.param1)};
}

OpenCloseRequest tabOrFirst(const ConfigEventArgs& command) {
    return {.index = tabOf(command.param1).value_or(1)};
}

/// For the panels whose tabs the data counts from 0.
OpenCloseRequest nextTab(const ConfigEventArgs& command) {
    return {.index = tabOf(command.param1, 1)};
}

OpenCloseRequest forgeTabs(const ConfigEventArgs& command) {
    return {.index = tabOf(command.param1, 1), .data = command.param2.value_or(0)};
}

OpenCloseRequest bossTab(const ConfigEventArgs& command) {
    if (!command.param1) return {};
    return {.index = tabOf(command.param1), .id = command.param2.value_or(0)};
}

OpenCloseRequest asData(const ConfigEventArgs& command) {
    return {.data = command.param1};
}

template <int TAB>
OpenCloseRequest fixedTab(const ConfigEventArgs&) {
    return {.index = TAB};
}

template <int TYPE>
OpenCloseRequest fixedType(const ConfigEventArgs&) {
    return {.type = TYPE};
}

struct PanelJump {
    int64_t code;
    EventType event;
    OpenCloseRequest (*request)(const ConfigEventArgs&) = bare;
    std::optional<int64_t> iconid{};
};

constexpr PanelJump PANEL_JUMPS[] = {
    {OPEN_EVERY_DAY_RECHARGE, EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW},
    {DAILY_CHARGE, EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW},
    {DAILY__SHOU_CHARGE, EventType::OPEN_CLOSE_EVERYDAY_RECHARGE},
    {OPEN_YAO_QIAN_SHU_PANEL, EventType::OPEN_CLOSE_CAISHEN_VIEW},
    {EXCHANGE, EventType::OPEN_CLOSE_EXCHANGE_VIEW},
    {ROLE, EventType::OPEN_CLOSE_ROLE_VIEW},
    {PACK, EventType::OPEN_CLOSE_BAG_VIEW},
    {FIX_ALL, EventType::OPEN_CLOSE_BAG_VIEW},
    {FRIEND, EventType::OPEN_CLOSE_FRIEND_VIEW},
    {TEAM, EventType::OPEN_CLOSE_TEAM_VIEW},
    {FIGURE, EventType::OPEN_CLOSE_WARDROBE_VIEW},
    {HUO_YUE_DU, EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW},
    {SMALL_MAP, EventType::OPEN_CLOSE_MAP_PANEL},
    {RANKLIST, EventType::OPEN_CLOSE_RANKING_VIEW},
    {MAIL, EventType::OPEN_CLOSE_MAIL_VIEW},
    {MARKET, EventType::OPEN_CLOSE_SHOP_VIEW},
    {NPC_SHOP, EventType::OPEN_CLOSE_ROLE_SHOP_VIEW},
    {WAREHOUSE, EventType::OPEN_CLOSE_DEPOT_VIEW},
    {JINGJIE, EventType::OPEN_CLOSE_REALM_VIEW},
    {PERIOD, EventType::OPEN_CLOSE_REALM_VIEW},
    {OPEN_GODSTONE_PENEL, EventType::OPEN_CLOSE_GOD_STONE_VIEW},
    {OPEN_RINGS_PANEL, EventType::OPEN_CLOSE_SPECIAL_RING_VIEW},
    {TH_PANEL, EventType::OPEN_CLOSE_FIND_TREASURE_VIEW},
    {OPEN_TH_PANEL, EventType::OPEN_CLOSE_FIND_TREASURE_VIEW},
    {GU_ZHOU_PANEL, EventType::OPEN_CLOSE_GU_ZHOU_VIEW},
    {OPEN_24H_GUAJI, EventType::OPEN_GUAJI_24_VIEW},
    {OPEN_SUIT_PANEL, EventType::OPEN_CLOSE_SUIT_VIEW},
    {OPEN_SHENQI_SYS_VIEW, EventType::OPEN_CLOSE_SHENQISYSTEM_VIEW},
    {OPEN_CLOSET_SACRIFICE, EventType::OPEN_CLOSE_FAMILY_SACRIFICE_VIEW},
    {TRANSFER_STONE_VIEW, EventType::OPEN_CLOSE_TRANSFER_STONE_VIEW},
    {MARRIAGE, EventType::OPEN_CLOSE_MARRIAGE_VIEW},
    {FAIRY_PANEL, EventType::OPEN_CLOSE_FAIRY_VIEW},
    {SHOU_HUN, EventType::OPEN_CLOSE_ARSENAL_VIEW},
    {INFINITE_TOWER, EventType::OPEN_CLOSE_INFINITE_TOWER_VIEW},
    {FUYUN, EventType::OPEN_CLOSE_HONGBAOTEQUAN_VIEW},
    {REDBAG_ACT, EventType::OPEN_CLOSE_REDBAG_ACT_VIEW},
    {OPEN_TITLE, EventType::OPEN_CLOSE_TITLE_VIEW},
    {MARKET_STALL, EventType::OPEN_CLOSE_STALL_VIEW},
    {SETTING, EventType::OPEN_CLOSE_SETTING_PANEL},
    {NOTICE, EventType::OPEN_CLOSE_NOTICE_VIEW},
    {GOD_OF_WAR, EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW},
    {SPECIAL_SALE, EventType::OPEN_CLOSE_SPECIAL_SALE_VIEW},
    {XINFUTEHUI, EventType::OPEN_CLOSE_XINFUTEHUI_VIEW},
    {CHONG_ZHI_ACT, EventType::OPEN_CLOSE_ER_SHOU_CHONG_ZHI_ACT},
    {FASHION_SELL, EventType::OPEN_CLOSE_FASHIONSELL_VIEW},
    {JUHUASUAN_SELL, EventType::OPEN_CLOSE_JUHUASUAN_VIEW},
    {JIE_RI_SKIN_SELL, EventType::OPEN_CLOSE_JIERISKINSELL_VIEW},
    {JIE_RI_SKIN_SELL2, EventType::OPEN_CLOSE_JIERISKINSELL_VIEW},
    {HAT, EventType::OPEN_CLOSE_HAT_VIEW},
    {WEIXIN, EventType::OPEN_CLOSE_WEIXIN_VIEW},
    {OPEN_WING_PANEL, EventType::OPEN_WING_PANEL},
    {OPEN_WING_SALES_PANEL, EventType::OPEN_WING_SALES_PANEL},
    {OPEN_INVESTMENT_PLAN_WINDOW, EventType::OPEN_INVESTMENT_PLAN_WINDOW},
    {OPEN_TRANSFER_PANEL, EventType::OPEN_TRANSFER_PANEL},
    {OPEN_SUPER_USER, EventType::OPEN_SUPER_USER},
    {OPEN_WECHAT_SCAN, EventType::OPEN_WECHAT_SCAN},
    {OPEN_MOBILE_CHECK, EventType::OPEN_MOBILE_CHECK},
    {OPEN_PUSH_SYSTEM_PANEL, EventType::OPEN_PUSH_SYSTEM_PANEL},
    {OPEN_RENAME_PANEL, EventType::OPEN_RENAME_PANEL},
    {OPEN_HORNINPUT_PANEL, EventType::OPEN_HORNINPUT_PANEL},
    {OPEN_HALLOFFAME_PANEL, EventType::OPEN_HALLOFFAME_PANEL},
    {OPEN_ZHIYAO_PANEL, EventType::OPEN_ZHIYAO_PANEL},
    {OPEN_ONLINE_HONGBAO_PANEL, EventType::OPEN_ONLINE_HONGBAO_PANEL},
    {OPEN_MERGE_SERVER_ACTIVITY_PANEL, EventType::OPEN_MERGE_SERVER_ACTIVITY_PANEL},
    {OPEN_SELL_COMPARE, EventType::OPEN_CONTAST_SALE},
    {OPEN_SERVER_GIFT_PANEL, EventType::OPEN_SERVER_GIFT},
    {LANDER_PANEL, EventType::OPEN_LANDER_PANEL},
    {GUIDE_PANEL, EventType::OPEN_GUIDE_PANEL},
    {OPEN_PAY_RETURN, EventType::OPEN_PAYRETURN_VIEW},
    {OPEN_ACTIVE_TASK, EventType::OPEN_ACTIVE_TASK_PANEL},
    {MZONE_SCORE_EXCHANGE, EventType::OPEN_MZONE_EXCHANGE_VIEW},
    {DAY_SPECIAL_SELL, EventType::OPEN_DAY_SPECIAL_SELL},
    {OPEN_SERVER_ACT_PANEL, EventType::OPEN_SERVER_ACTIVITIES_PANEl},
    {QQ_ADDPANEL, EventType::OPEN_QQ_ADDPANEL},
    {SELECT_ATTACK, EventType::OPEN_ROLE_NEARBY_VIEW},
    {OPEN_FAMILY_REK_PACKET_PANEL, EventType::OPEN_FAMILY_REDPACKET_PANEL},
    {SHEN_QI, EventType::OPEN_SHEN_QI_PANEL},
    {SHEN_QI_STRENGTH, EventType::OPEN_SHEN_QI_STRENGTH_PANEL},
    {EMBLEM_PANEL, EventType::OPEN_EMBLEM_PANEL},
    {ARENA_MODULE, EventType::OPEN_ARENA_VIEW},
    {CROSSRANKLIST, EventType::OPEN_FVFRANKLIST_PANEL},
    {TGP_TEQUAN, EventType::OPEN_TGP_TEQUAN_PANEL},
    {BOOKMARK_GAME, EventType::OPEN_BOOKMARK_GAME_PANEL},
    {QQ_LANDER, EventType::OPEN_QQ_LANDER_PANEL},
    {OPEN_UPGRADE_DAY, EventType::OPEN_UPGRADE_DAY_PANEL},
    {OPEN_SAFELOCK, EventType::OPEN_SAFE_LOCK},
    {QQ_COM_TEQUAN, EventType::OPEN_QQ_COM_TEQUAN_PANEL},
    {ALL_PLAYER_DISCOUNT, EventType::OPEN_ALL_PLAYER_DISCOUNT_PANEL},
    {SPECIAL_RING, EventType::OPEN_RINGS_PANEL},
    {ACTIVITY_HEARLD, EventType::OPEN_ACTIVITY_HEARLD},

    {SKILL, EventType::OPEN_CLOSE_SKILL_VIEW, nextTab},
    {FORGE, EventType::OPEN_CLOSE_FORGE_VIEW, forgeTabs},
    {TALENT, EventType::OPEN_CLOSE_TALENT_VIEW, tabOrFirst},
    {FAMILY, EventType::OPEN_CLOSE_FAMILY_VIEW, asTab},
    {PAY_SITE, EventType::OPEN_CLOSE_RECHARGE_VIEW, tabOrFirst},
    {VIP, EventType::OPEN_CLOSE_VIP_VIEW, tabOrFirst},
    {ATTACK_CASTLE, EventType::OPEN_CLOSE_BAIFU_VIEW, asTab},
    {BAI_FU_MODULE, EventType::OPEN_CLOSE_BAIFU_VIEW, asTab},
    {ACTIVITY, EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW, asTab},
    {WELFARE, EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, fixedTab<6>},
    {OPEN_REWARD_HALL_PANEL, EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, asTab},
    {SEVENDAY, EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, asTab},
    {OPEN_SERVER_PACKAGE_PANEL, EventType::OPEN_CLOSE_XINFUTEHUI_VIEW, asTab},
    {OPEN_BOSS_FB_PANEL, EventType::OPEN_CLOSE_BOSSFB_VIEW, bossTab},
    {ACHIEVEMENT, EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW, asTab},
    {NEW_ROLE_PANEL, EventType::OPEN_CLOSE_ROLE_VIEW, asTab},
    {OPEN_HUNQI_PANEL, EventType::OPEN_CLOSE_HORCRUX_VIEW, asTab},
    {WAROFCITY_SHOW, EventType::OPEN_CLOSE_DOMINATE_VIEW, tabOrFirst},
    {OPEN_CLOSET_PANEL, EventType::OPEN_CLOSE_WARDROBE_VIEW, tabOrFirst},
    {OPEN_CLOSE_COLLEGE_VIEW, EventType::OPEN_CLOSE_COLLEGE_VIEW, fixedTab<1>},
    {OPEN_CELEBRATION_ACTIVITY_PANEL, EventType::OPEN_CLOSE_CELEBRATION_VIEW, asTab},
    {OPEN_VORIVAD_PANEL, EventType::OPEN_CLOSE_VORIVAD_VIEW, nextTab},
    {OPEN_OPENCOMPETITION_PANEL, EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW, fixedType<1>},
    {OPEN_OPENSHENHUATAOZHUANG_PANEL, EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW, fixedType<2>},
    {OPEN_QUAN_MING_KUAFU_VIEW, EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, tabOrFirst},
    {MAGIC_SEAL_VIEW, EventType::OPEN_CLOSE_MAGIC_SEAL_VIEW, tabOrFirst},
    {ALCHEMIST_VIEW, EventType::OPEN_CLOSE_ALCHEMIST_VIEW, tabOrFirst},
    {BLOOD_SYSTEM, EventType::OPEN_CLOSE_BLOOD_SYSTEM_VIEW},
    {DISILLUSION, EventType::OPEN_CLOSE_DISILLUSION_VIEW},
    {FAMILY_DECREE_VIEW, EventType::OPEN_CLOSE_FAMILY_DECREE_VIEW, tabOrFirst},
    {ZHULIN, EventType::OPEN_CLOSE_ZHULIN_VIEW, tabOrFirst},
    {PRACTICE, EventType::OPEN_CLOSE_PRACETICE_VIEW, asData},
    {FACTION_EQUIP, EventType::OPEN_CLOSE_FACTION_EQUIP_VIEW, tabOrFirst},
    {ZODIAC_EQUIP, EventType::OPEN_ZODIAC_EQUIP_VIEW, tabOrFirst},
    {PICTORIAL, EventType::OPEN_CLOSE_PICTORIAL_VIEW, tabOrFirst},
    {FASHION_MAKE, EventType::OPEN_CLOSE_FASHION_MAKE_VIEW, tabOrFirst},
    {SHEN_DUN_ACT, EventType::OPEN_CLOSE_LONGDUNACT_VIEW, tabOrFirst},
    {HEIRLOOM, EventType::OPEN_CLOSE_HEIRLOOM_VIEW, tabOrFirst},
    {GUAN_WEI, EventType::OPEN_CLOSE_GUAN_WEI_PANEL, tabOrFirst},
    {GIFT_FASHION, EventType::OPEN_CLOSE_GIFTGOLDENFASHION_PANEL, fixedType<1>, ActIconConstant::ICON_GIFTFASHION},
    {HOLIDAY_CHEER, EventType::OPEN_CLOSE_HOLIDAYCHEER_PANEL, tabOrFirst, ActIconConstant::ICON_HOLIDAYCHEER},
    {ZHAN_LING, EventType::OPEN_CLOSE_ZHANLING_PANEL, tabOrFirst, ActIconConstant::ICON_ZHANLING},
    {ZA_DAN, EventType::OPEN_CLOSE_ZA_DAN_VIEW, bare, ActIconConstant::ICON_ZA_DAN},
    {OPEN_COLLECTMISSION_PANEL, EventType::OPEN_COLLECTMISSION_PANEL, asData},
    {JIE_RI_LIBAO, EventType::OPEN_JIE_RI, asData},
    {GUILD_MARKET_BUY, EventType::OPEN_MARKET, asData},
    {OPEN_HUNT_SCORE_EXCHANGE, EventType::OPEN_TREAHUNT_EXCHANGE, asData},
};

const PanelJump* findJump(const ConfigEventArgs& command) {
    const auto* jump =
        std::ranges::find_if(PANEL_JUMPS, [&](const PanelJump& row) { return row.code == command.code; });
    return jump == std::end(PANEL_JUMPS) ? nullptr : jump;
}

}  // namespace

std::optional<EventType> panelOfJump(const ConfigEventArgs& command) {
    const PanelJump* jump = findJump(command);
    return jump ? std::optional(jump->event) : std::nullopt;
}

bool openPanelOfJump(const ConfigEventArgs& command) {
    const PanelJump* jump = findJump(command);
    if (!jump) return false;
    OpenCloseRequest request = jump->request(command);
    request.iconid = jump->iconid;
    openPanel(jump->event, request);
    return true;
}
