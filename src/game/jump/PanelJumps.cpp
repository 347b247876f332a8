#include "game/jump/PanelJumps.h"

#include <algorithm>

#include "base/Text.h"
#include "config/ActIconConstant.h"
#include "runtime/events/Dispatcher.h"
#include "ui/windows/PanelsAhead.h"

namespace {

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
    {ConfigEventConstants::OPEN_EVERY_DAY_RECHARGE, EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW},
    {ConfigEventConstants::DAILY_CHARGE, EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW},
    {ConfigEventConstants::DAILY__SHOU_CHARGE, EventType::OPEN_CLOSE_EVERYDAY_RECHARGE},
    {ConfigEventConstants::OPEN_YAO_QIAN_SHU_PANEL, EventType::OPEN_CLOSE_CAISHEN_VIEW},
    {ConfigEventConstants::EXCHANGE, EventType::OPEN_CLOSE_EXCHANGE_VIEW},
    {ConfigEventConstants::ROLE, EventType::OPEN_CLOSE_ROLE_VIEW},
    {ConfigEventConstants::PACK, EventType::OPEN_CLOSE_BAG_VIEW},
    {ConfigEventConstants::FIX_ALL, EventType::OPEN_CLOSE_BAG_VIEW},
    {ConfigEventConstants::FRIEND, EventType::OPEN_CLOSE_FRIEND_VIEW},
    {ConfigEventConstants::TEAM, EventType::OPEN_CLOSE_TEAM_VIEW},
    {ConfigEventConstants::FIGURE, EventType::OPEN_CLOSE_WARDROBE_VIEW},
    {ConfigEventConstants::HUO_YUE_DU, EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW},
    {ConfigEventConstants::SMALL_MAP, EventType::OPEN_CLOSE_MAP_PANEL},
    {ConfigEventConstants::RANKLIST, EventType::OPEN_CLOSE_RANKING_VIEW},
    {ConfigEventConstants::MAIL, EventType::OPEN_CLOSE_MAIL_VIEW},
    {ConfigEventConstants::MARKET, EventType::OPEN_CLOSE_SHOP_VIEW},
    {ConfigEventConstants::NPC_SHOP, EventType::OPEN_CLOSE_ROLE_SHOP_VIEW},
    {ConfigEventConstants::WAREHOUSE, EventType::OPEN_CLOSE_DEPOT_VIEW},
    {ConfigEventConstants::JINGJIE, EventType::OPEN_CLOSE_REALM_VIEW},
    {ConfigEventConstants::PERIOD, EventType::OPEN_CLOSE_REALM_VIEW},
    {ConfigEventConstants::OPEN_GODSTONE_PENEL, EventType::OPEN_CLOSE_GOD_STONE_VIEW},
    {ConfigEventConstants::OPEN_RINGS_PANEL, EventType::OPEN_CLOSE_SPECIAL_RING_VIEW},
    {ConfigEventConstants::TH_PANEL, EventType::OPEN_CLOSE_FIND_TREASURE_VIEW},
    {ConfigEventConstants::OPEN_TH_PANEL, EventType::OPEN_CLOSE_FIND_TREASURE_VIEW},
    {ConfigEventConstants::GU_ZHOU_PANEL, EventType::OPEN_CLOSE_GU_ZHOU_VIEW},
    {ConfigEventConstants::OPEN_24H_GUAJI, EventType::OPEN_GUAJI_24_VIEW},
    {ConfigEventConstants::OPEN_SUIT_PANEL, EventType::OPEN_CLOSE_SUIT_VIEW},
    {ConfigEventConstants::OPEN_SHENQI_SYS_VIEW, EventType::OPEN_CLOSE_SHENQISYSTEM_VIEW},
    {ConfigEventConstants::OPEN_CLOSET_SACRIFICE, EventType::OPEN_CLOSE_FAMILY_SACRIFICE_VIEW},
    {ConfigEventConstants::TRANSFER_STONE_VIEW, EventType::OPEN_CLOSE_TRANSFER_STONE_VIEW},
    {ConfigEventConstants::MARRIAGE, EventType::OPEN_CLOSE_MARRIAGE_VIEW},
    {ConfigEventConstants::FAIRY_PANEL, EventType::OPEN_CLOSE_FAIRY_VIEW},
    {ConfigEventConstants::SHOU_HUN, EventType::OPEN_CLOSE_ARSENAL_VIEW},
    {ConfigEventConstants::INFINITE_TOWER, EventType::OPEN_CLOSE_INFINITE_TOWER_VIEW},
    {ConfigEventConstants::FUYUN, EventType::OPEN_CLOSE_HONGBAOTEQUAN_VIEW},
    {ConfigEventConstants::REDBAG_ACT, EventType::OPEN_CLOSE_REDBAG_ACT_VIEW},
    {ConfigEventConstants::OPEN_TITLE, EventType::OPEN_CLOSE_TITLE_VIEW},
    {ConfigEventConstants::MARKET_STALL, EventType::OPEN_CLOSE_STALL_VIEW},
    {ConfigEventConstants::SETTING, EventType::OPEN_CLOSE_SETTING_PANEL},
    {ConfigEventConstants::NOTICE, EventType::OPEN_CLOSE_NOTICE_VIEW},
    {ConfigEventConstants::GOD_OF_WAR, EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW},
    {ConfigEventConstants::SPECIAL_SALE, EventType::OPEN_CLOSE_SPECIAL_SALE_VIEW},
    {ConfigEventConstants::XINFUTEHUI, EventType::OPEN_CLOSE_XINFUTEHUI_VIEW},
    {ConfigEventConstants::CHONG_ZHI_ACT, EventType::OPEN_CLOSE_ER_SHOU_CHONG_ZHI_ACT},
    {ConfigEventConstants::FASHION_SELL, EventType::OPEN_CLOSE_FASHIONSELL_VIEW},
    {ConfigEventConstants::JUHUASUAN_SELL, EventType::OPEN_CLOSE_JUHUASUAN_VIEW},
    {ConfigEventConstants::JIE_RI_SKIN_SELL, EventType::OPEN_CLOSE_JIERISKINSELL_VIEW},
    {ConfigEventConstants::JIE_RI_SKIN_SELL2, EventType::OPEN_CLOSE_JIERISKINSELL_VIEW},
    {ConfigEventConstants::HAT, EventType::OPEN_CLOSE_HAT_VIEW},
    {ConfigEventConstants::WEIXIN, EventType::OPEN_CLOSE_WEIXIN_VIEW},
    {ConfigEventConstants::OPEN_WING_PANEL, EventType::OPEN_WING_PANEL},
    {ConfigEventConstants::OPEN_WING_SALES_PANEL, EventType::OPEN_WING_SALES_PANEL},
    {ConfigEventConstants::OPEN_INVESTMENT_PLAN_WINDOW, EventType::OPEN_INVESTMENT_PLAN_WINDOW},
    {ConfigEventConstants::OPEN_TRANSFER_PANEL, EventType::OPEN_TRANSFER_PANEL},
    {ConfigEventConstants::OPEN_SUPER_USER, EventType::OPEN_SUPER_USER},
    {ConfigEventConstants::OPEN_WECHAT_SCAN, EventType::OPEN_WECHAT_SCAN},
    {ConfigEventConstants::OPEN_MOBILE_CHECK, EventType::OPEN_MOBILE_CHECK},
    {ConfigEventConstants::OPEN_PUSH_SYSTEM_PANEL, EventType::OPEN_PUSH_SYSTEM_PANEL},
    {ConfigEventConstants::OPEN_RENAME_PANEL, EventType::OPEN_RENAME_PANEL},
    {ConfigEventConstants::OPEN_HORNINPUT_PANEL, EventType::OPEN_HORNINPUT_PANEL},
    {ConfigEventConstants::OPEN_HALLOFFAME_PANEL, EventType::OPEN_HALLOFFAME_PANEL},
    {ConfigEventConstants::OPEN_ZHIYAO_PANEL, EventType::OPEN_ZHIYAO_PANEL},
    {ConfigEventConstants::OPEN_ONLINE_HONGBAO_PANEL, EventType::OPEN_ONLINE_HONGBAO_PANEL},
    {ConfigEventConstants::OPEN_MERGE_SERVER_ACTIVITY_PANEL, EventType::OPEN_MERGE_SERVER_ACTIVITY_PANEL},
    {ConfigEventConstants::OPEN_SELL_COMPARE, EventType::OPEN_CONTAST_SALE},
    {ConfigEventConstants::OPEN_SERVER_GIFT_PANEL, EventType::OPEN_SERVER_GIFT},
    {ConfigEventConstants::LANDER_PANEL, EventType::OPEN_LANDER_PANEL},
    {ConfigEventConstants::GUIDE_PANEL, EventType::OPEN_GUIDE_PANEL},
    {ConfigEventConstants::OPEN_PAY_RETURN, EventType::OPEN_PAYRETURN_VIEW},
    {ConfigEventConstants::OPEN_ACTIVE_TASK, EventType::OPEN_ACTIVE_TASK_PANEL},
    {ConfigEventConstants::MZONE_SCORE_EXCHANGE, EventType::OPEN_MZONE_EXCHANGE_VIEW},
    {ConfigEventConstants::DAY_SPECIAL_SELL, EventType::OPEN_DAY_SPECIAL_SELL},
    {ConfigEventConstants::OPEN_SERVER_ACT_PANEL, EventType::OPEN_SERVER_ACTIVITIES_PANEl},
    {ConfigEventConstants::QQ_ADDPANEL, EventType::OPEN_QQ_ADDPANEL},
    {ConfigEventConstants::SELECT_ATTACK, EventType::OPEN_ROLE_NEARBY_VIEW},
    {ConfigEventConstants::OPEN_FAMILY_REK_PACKET_PANEL, EventType::OPEN_FAMILY_REDPACKET_PANEL},
    {ConfigEventConstants::SHEN_QI, EventType::OPEN_SHEN_QI_PANEL},
    {ConfigEventConstants::SHEN_QI_STRENGTH, EventType::OPEN_SHEN_QI_STRENGTH_PANEL},
    {ConfigEventConstants::EMBLEM_PANEL, EventType::OPEN_EMBLEM_PANEL},
    {ConfigEventConstants::ARENA_MODULE, EventType::OPEN_ARENA_VIEW},
    {ConfigEventConstants::CROSSRANKLIST, EventType::OPEN_FVFRANKLIST_PANEL},
    {ConfigEventConstants::TGP_TEQUAN, EventType::OPEN_TGP_TEQUAN_PANEL},
    {ConfigEventConstants::BOOKMARK_GAME, EventType::OPEN_BOOKMARK_GAME_PANEL},
    {ConfigEventConstants::QQ_LANDER, EventType::OPEN_QQ_LANDER_PANEL},
    {ConfigEventConstants::OPEN_UPGRADE_DAY, EventType::OPEN_UPGRADE_DAY_PANEL},
    {ConfigEventConstants::OPEN_SAFELOCK, EventType::OPEN_SAFE_LOCK},
    {ConfigEventConstants::QQ_COM_TEQUAN, EventType::OPEN_QQ_COM_TEQUAN_PANEL},
    {ConfigEventConstants::ALL_PLAYER_DISCOUNT, EventType::OPEN_ALL_PLAYER_DISCOUNT_PANEL},
    {ConfigEventConstants::SPECIAL_RING, EventType::OPEN_RINGS_PANEL},
    {ConfigEventConstants::ACTIVITY_HEARLD, EventType::OPEN_ACTIVITY_HEARLD},

    {ConfigEventConstants::SKILL, EventType::OPEN_CLOSE_SKILL_VIEW, nextTab},
    {ConfigEventConstants::FORGE, EventType::OPEN_CLOSE_FORGE_VIEW, forgeTabs},
    {ConfigEventConstants::TALENT, EventType::OPEN_CLOSE_TALENT_VIEW, tabOrFirst},
    {ConfigEventConstants::FAMILY, EventType::OPEN_CLOSE_FAMILY_VIEW, asTab},
    {ConfigEventConstants::PAY_SITE, EventType::OPEN_CLOSE_RECHARGE_VIEW, tabOrFirst},
    {ConfigEventConstants::VIP, EventType::OPEN_CLOSE_VIP_VIEW, tabOrFirst},
    {ConfigEventConstants::ATTACK_CASTLE, EventType::OPEN_CLOSE_BAIFU_VIEW, asTab},
    {ConfigEventConstants::BAI_FU_MODULE, EventType::OPEN_CLOSE_BAIFU_VIEW, asTab},
    {ConfigEventConstants::ACTIVITY, EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW, asTab},
    {ConfigEventConstants::WELFARE, EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, fixedTab<6>},
    {ConfigEventConstants::OPEN_REWARD_HALL_PANEL, EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, asTab},
    {ConfigEventConstants::SEVENDAY, EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, asTab},
    {ConfigEventConstants::OPEN_SERVER_PACKAGE_PANEL, EventType::OPEN_CLOSE_XINFUTEHUI_VIEW, asTab},
    {ConfigEventConstants::OPEN_BOSS_FB_PANEL, EventType::OPEN_CLOSE_BOSSFB_VIEW, bossTab},
    {ConfigEventConstants::ACHIEVEMENT, EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW, asTab},
    {ConfigEventConstants::NEW_ROLE_PANEL, EventType::OPEN_CLOSE_ROLE_VIEW, asTab},
    {ConfigEventConstants::OPEN_HUNQI_PANEL, EventType::OPEN_CLOSE_HORCRUX_VIEW, asTab},
    {ConfigEventConstants::WAROFCITY_SHOW, EventType::OPEN_CLOSE_DOMINATE_VIEW, tabOrFirst},
    {ConfigEventConstants::OPEN_CLOSET_PANEL, EventType::OPEN_CLOSE_WARDROBE_VIEW, tabOrFirst},
    {ConfigEventConstants::OPEN_CLOSE_COLLEGE_VIEW, EventType::OPEN_CLOSE_COLLEGE_VIEW, fixedTab<1>},
    {ConfigEventConstants::OPEN_CELEBRATION_ACTIVITY_PANEL, EventType::OPEN_CLOSE_CELEBRATION_VIEW, asTab},
    {ConfigEventConstants::OPEN_VORIVAD_PANEL, EventType::OPEN_CLOSE_VORIVAD_VIEW, nextTab},
    {ConfigEventConstants::OPEN_OPENCOMPETITION_PANEL, EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW, fixedType<1>},
    {ConfigEventConstants::OPEN_OPENSHENHUATAOZHUANG_PANEL, EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW, fixedType<2>},
    {ConfigEventConstants::OPEN_QUAN_MING_KUAFU_VIEW, EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, tabOrFirst},
    {ConfigEventConstants::MAGIC_SEAL_VIEW, EventType::OPEN_CLOSE_MAGIC_SEAL_VIEW, tabOrFirst},
    {ConfigEventConstants::ALCHEMIST_VIEW, EventType::OPEN_CLOSE_ALCHEMIST_VIEW, tabOrFirst},
    {ConfigEventConstants::BLOOD_SYSTEM, EventType::OPEN_CLOSE_BLOOD_SYSTEM_VIEW},
    {ConfigEventConstants::DISILLUSION, EventType::OPEN_CLOSE_DISILLUSION_VIEW},
    {ConfigEventConstants::FAMILY_DECREE_VIEW, EventType::OPEN_CLOSE_FAMILY_DECREE_VIEW, tabOrFirst},
    {ConfigEventConstants::ZHULIN, EventType::OPEN_CLOSE_ZHULIN_VIEW, tabOrFirst},
    {ConfigEventConstants::PRACTICE, EventType::OPEN_CLOSE_PRACETICE_VIEW, asData},
    {ConfigEventConstants::FACTION_EQUIP, EventType::OPEN_CLOSE_FACTION_EQUIP_VIEW, tabOrFirst},
    {ConfigEventConstants::ZODIAC_EQUIP, EventType::OPEN_ZODIAC_EQUIP_VIEW, tabOrFirst},
    {ConfigEventConstants::PICTORIAL, EventType::OPEN_CLOSE_PICTORIAL_VIEW, tabOrFirst},
    {ConfigEventConstants::FASHION_MAKE, EventType::OPEN_CLOSE_FASHION_MAKE_VIEW, tabOrFirst},
    {ConfigEventConstants::SHEN_DUN_ACT, EventType::OPEN_CLOSE_LONGDUNACT_VIEW, tabOrFirst},
    {ConfigEventConstants::HEIRLOOM, EventType::OPEN_CLOSE_HEIRLOOM_VIEW, tabOrFirst},
    {ConfigEventConstants::GUAN_WEI, EventType::OPEN_CLOSE_GUAN_WEI_PANEL, tabOrFirst},
    {ConfigEventConstants::GIFT_FASHION, EventType::OPEN_CLOSE_GIFTGOLDENFASHION_PANEL, fixedType<1>,
     ActIconConstant::ICON_GIFTFASHION},
    {ConfigEventConstants::HOLIDAY_CHEER, EventType::OPEN_CLOSE_HOLIDAYCHEER_PANEL, tabOrFirst,
     ActIconConstant::ICON_HOLIDAYCHEER},
    {ConfigEventConstants::ZHAN_LING, EventType::OPEN_CLOSE_ZHANLING_PANEL, tabOrFirst, ActIconConstant::ICON_ZHANLING},
    {ConfigEventConstants::ZA_DAN, EventType::OPEN_CLOSE_ZA_DAN_VIEW, bare, ActIconConstant::ICON_ZA_DAN},
    {ConfigEventConstants::OPEN_COLLECTMISSION_PANEL, EventType::OPEN_COLLECTMISSION_PANEL, asData},
    {ConfigEventConstants::JIE_RI_LIBAO, EventType::OPEN_JIE_RI, asData},
    {ConfigEventConstants::GUILD_MARKET_BUY, EventType::OPEN_MARKET, asData},
    {ConfigEventConstants::OPEN_HUNT_SCORE_EXCHANGE, EventType::OPEN_TREAHUNT_EXCHANGE, asData},
};

}  // namespace

std::optional<PanelOpening> openingOfJump(const ConfigEventArgs& command) {
    const auto* jump =
        std::ranges::find_if(PANEL_JUMPS, [&](const PanelJump& row) { return row.code == command.code; });
    if (jump == std::end(PANEL_JUMPS)) return std::nullopt;
    PanelOpening opening{jump->event, jump->request(command)};
    opening.request.iconid = jump->iconid;
    return opening;
}

bool openPanelOfJump(const ConfigEventArgs& command) {
    const auto opening = openingOfJump(command);
    if (opening) opening->open();
    return opening.has_value();
}

void offersJump(Node& button, const ConfigEventArgs& command) {
    if (const auto opening = openingOfJump(command)) PanelsAhead::mayOpen(button, *opening);
}

void offersLink(Node& button, std::string_view href) {
    const auto pieces = text::split(href, "|");
    if (pieces.empty() || (pieces.front() != "open" && pieces.front() != "event:open")) return;
    offersJump(button, ConfigEventArgs::parse(std::span(pieces).subspan(1)));
}
