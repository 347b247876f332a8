/*
 * Turns two constant tables of icons into the entries of the main screen's configuration. A row
 * states a picture, a switch, a panel to open and the conditions for glowing and for being open;
 * fillIconTable wraps these in callbacks on the entry. The callbacks look up the feature's rule
 * and the live state at each call, so they follow changes made after the table was filled. A few
 * entries are then adjusted by key, which has to come after the general filling.
 */
#include "features/mainScreen/icons/IconTable.h"

#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "game/role/RoleModel.h"
#include "platform/bridges/Bridges.h"
#include "platform/bridges/PublisherSdk.h"
#include "runtime/Hook.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/TimerManager.h"
#include "tables/qq_groups2.h"

namespace {

using enum EventType;

// Marks a row without a switch: isOn lets it pass without asking the model, so its gate alone
// decides whether it is open.
constexpr int64_t NO_SWITCH = 0;
constexpr int MONEY_TREE_LEVEL = 30;
constexpr double FIRST_REQUEST_DELAY = 2;

/// `Feature` asks the icon's IconRule.
enum class Glow { Never, Always, Feature, NoMonthCard, NotOnReview };
// A condition on top of the switch; both must hold. `Feature` asks the gate of the icon's
// IconRule. A new value needs a case in passesGate, which otherwise keeps the icon shut.
enum class Gate { Open, Shut, Feature, NotOnReview, DebugBuild, MoneyTreeLevel, ChannelHasGroup, PortalEdition };

// Handed to the panel with the request. An option left out stays empty, which differs from 0. Rows
// can share a panel and differ only here: competition, shenhuataozhuang, godofwarbiping and
// guzhoubiping open the same view with types 1, 2, 3 and 4.
struct TapOptions {
    std::optional<int> index{};
    std::optional<int64_t> type{};
    std::optional<int64_t> id{};
    bool ownId = false;  ///< the panel is told the icon's switch
};

// An empty Tap gives the entry no panel, and openPanelOf then does nothing. user_center is such a
// row and gets a click function of its own in fillIconTable.
struct Tap {
    std::optional<EventType> panel{};
    TapOptions options{};
};

// Rows are filled in by position, so a gate can only follow a written glow: caishen spells out
// Glow::Never to reach its gate. The callbacks keep a reference to the row, so a row must live as
// long as the entries made from it.
struct Icon {
    // Names the right-top entry and the icon's IconRule alike. A second right-top row with the
    // same key would overwrite the callbacks of the first.
    const char* key;
    const char* picture;  ///< a name in the main screen's atlas, or a whole reference
    int64_t switchId;
    Tap tap;
    Glow glow = Glow::Never;
    Gate gate = Gate::Open;
};

// clang-format off
constexpr Icon RIGHT_TOP[] = {
    // Open while their switch is on.
    {"baozang", "mainui_baozang", ActIconConstant::XUNBAO, {OPEN_CLOSE_FIND_TREASURE_VIEW, {.type = 17}}},
    {"rankmatch", "mainui_qualifying", ActIconConstant::RANKMART, {OPEN_CLOSE_CROSSQUALIFYING_VIEW}},
    {"rune_tower", "mainui_tower", ActIconConstant::ICON_RUNETOWER, {OPEN_CLOSE_INFINITE_TOWER_VIEW}},
    {"xinfutehui", "mainui_xfth", ActIconConstant::OPEN_SERVER_PACKAGE, {OPEN_CLOSE_XINFUTEHUI_VIEW}},
    {"themeActivity2", "mainui_zhuti_duanwu", ActIconConstant::THEME_ICON_DUANWU, {OPEN_CLOSE_THEME_ACTIVITY_VIEW}},
    {"themeActivity3", "mainui_zhuti_zhongqiu", ActIconConstant::THEME_ICON_ZHONGQIU, {OPEN_CLOSE_THEME_ACTIVITY_VIEW}},
    {"themeActivity4", "mainui_zhuti_chunjie", ActIconConstant::THEME_ICON_CHUNJIE, {OPEN_CLOSE_THEME_ACTIVITY_VIEW}},
    {"leijilianchong", "mainui_ljlc", ActIconConstant::LEI_JI_LIAN_CHONG, {OPEN_CLOSE_GRANDTORECHARGE_VIEW}, Glow::Always},
    {"rechargeFangSong", "mainui_recharge_fangsong", ActIconConstant::RECHARGE_FANGSONG, {OPEN_CLOSE_RECHARGE_FANG_SONG_VIEW}},
    {"yueka", "mainui_yueka", ActIconConstant::YUE_KA, {OPEN_CLOSE_RECHARGE_VIEW, {.index = 4}}, Glow::NoMonthCard},
    {"supervip", "mainui_SuperVip", ActIconConstant::SUPER_VIP, {OPEN_SUPER_VIP_VIEW}},
    {"kaifuhuodong", "mainui_kaifuqingdian", ActIconConstant::SERVER_OPEN_ACTIVITY, {OPEN_CLOSE_OPEN_SERVER_ACT_VIEW}},
    {"jinjieri", "mainui_kaifuqingdian", ActIconConstant::JINJIERI, {OPEN_CLOSE_OPEN_JINJIERI_VIEW}},
    {"fanlidating", "mainui_fanlidating", ActIconConstant::REBATE_ACTIVITY, {OPEN_CLOSE_REBATE_ACT_VIEW}},
    {"qirimubiao", "mainui_qirimubiao", ActIconConstant::SEVENDAY_ACTIVITY, {OPEN_CLOSE_SEVEN_DAYS_ACTIVITY_VIEW}, Glow::Feature},
    {"vorivad", "mainui_fanlidating", ActIconConstant::VORIVAD, {OPEN_CLOSE_VORIVAD_VIEW}},
    {"nationalSignin", "mainui_nationalSignin", ActIconConstant::NATIONAL_SIGNIN, {OPEN_CLOSE_NATIONALSIGNIN_VIEW}},
    {"dailyfirstrecharge", "mainui_meirisc", ActIconConstant::MEI_RI_SHOU_CHONG, {}, Glow::Always},
    {"addGroupGifts", "mainui_jqsl", ActIconConstant::ADD_GROUP_GIFTS, {OPEN_CLOSE_ADD_GROUP_GIFTS_VIEW}},
    {"competition", "mainui_competition", ActIconConstant::LEISHEN_ICON_BIPING,
     {OPEN_CLOSE_CHONGZHIHUIKUI_VIEW, {.type = 1}}, Glow::Feature},
    {"godofwarbiping", "mainui_zhanchongjingji", ActIconConstant::ICON_WARGODBIPING,
     {OPEN_CLOSE_CHONGZHIHUIKUI_VIEW, {.type = 3}}, Glow::Feature},
    {"guzhoubiping", "mainui_guzhoujingji", ActIconConstant::ICON_GUZHOUBIPING,
     {OPEN_CLOSE_CHONGZHIHUIKUI_VIEW, {.type = 4}}, Glow::Feature},
    {"xianshiqianggou", "mainui_xianshiqianggou", ActIconConstant::ICON_XIANSHIQIANGGOU,
     {OPEN_CLOSE_XIANSHIQIANGGOU_VIEW, {.ownId = true}}, Glow::Always},
    {"xianshiqianggou2", "mainui_xianshiqianggou", ActIconConstant::ICON_XIANSHIQIANGGOU_TALENT,
     {OPEN_CLOSE_XIANSHIQIANGGOU_VIEW, {.ownId = true}}, Glow::Always},
    {"xianshiqianggou5", "mainui_xianshiqianggou", ActIconConstant::ICON_XIANSHIQIANGGOU_BAOSHI,
     {OPEN_CLOSE_XIANSHIQIANGGOU_VIEW, {.ownId = true}}, Glow::Always},
    {"xianshiqianggou6", "mainui_xianshiqianggou", ActIconConstant::ICON_XIANSHIQIANGGOU_SHOUHUN,
     {OPEN_CLOSE_XIANSHIQIANGGOU_VIEW, {.ownId = true}}, Glow::Always},
    {"shenhuataozhuang", "mainui_shengzhuanglaixi", ActIconConstant::SHENHUATAOZHUANG_ICON,
     {OPEN_CLOSE_CHONGZHIHUIKUI_VIEW, {.type = 2}}, Glow::Feature},
    {"tiancimiji", "mainui_tianci", ActIconConstant::TIANCIMIJI, {OPEN_CLOSE_TIANCISKILL_VIEW}, Glow::Always},
    {"black_market", "mainui_blackmarket", ActIconConstant::BLACKMARKET_ICON, {OPEN_CLOSE_BLACKMARKET_VIEW}, Glow::Always},
    {"crossLottery", "cross_dubao", ActIconConstant::CROSS_DUBAO, {OPEN_CLOSE_CROSS_DUBAO_VIEW}, Glow::Always},
    {"dailyconsume", "mainui_dailyconsume", ActIconConstant::DAILYCONSUME, {OPEN_CLOSE_DAILYCONSUME_VIEW}},
    {"xianshiqianggou3", "mainui_xianshiqianggou", ActIconConstant::ICON_XIANSHIQIANGGOU_DISILLUSION,
     {OPEN_CLOSE_XIANSHIQIANGGOU_VIEW, {.ownId = true}}, Glow::Always},
    {"new_regression", "mainui_new_regression", ActIconConstant::HONORREGRESSION, {OPEN_CLOSE_HONORREGRESSION_VIEW}, Glow::Always},
    {"regression", "mainui_regression", ActIconConstant::REGRESSION, {OPEN_CLOSE_REGRESSION_VIEW}, Glow::Always},
    {"wonderful_carnival_activity", "mainui_carnival", ActIconConstant::CARNIVAL_ICON, {OPEN_CLOSE_CARNIVAL_VIEW}, Glow::Always},
    {"diaoyuhuodong", "mainui_fishing", ActIconConstant::FISHSCORET, {OPEN_CLOSE_FISHING_VIEW}, Glow::Always},
    {"xianshiqianggou4", "mainui_xianshiqianggou", ActIconConstant::ICON_XIANSHIQIANGGOU_TIPIN,
     {OPEN_CLOSE_XIANSHIQIANGGOU_VIEW, {.ownId = true}}, Glow::Always},
    {"miscActivity", "mainui_miscactivity", ActIconConstant::MISC_ACTIVITY, {OPEN_CLOSE_MISC_ACTIVITY_VIEW}, Glow::Always},
    {"comucopia", "mainui_cornucopia", ActIconConstant::COMUCOPIA, {OPEN_CLOSE_COMUCOPIA_VIEW}, Glow::Always},
    {"cloud", "yysr", ActIconConstant::YUN_YOU_SHANG_REN, {OPEN_CLOSE_TRAVELER_VIEW}, Glow::Always},
    {"role_dish", "zcjb", ActIconConstant::ZHAO_CAI_JIN_BAO, {OPEN_CLOSE_ZHAO_CAI_JIN_BAO_VIEW}, Glow::Always},
    {"activityShow", "mainui_activityShow", ActIconConstant::ACTIVITY_SHOW, {OPEN_CLOSE_ACTIVITYSHOW_VIEW}, Glow::Always},
    {"xianlvqiyue", "mainui_fashencontract", ActIconConstant::ICON_XIANLVQIYUE, {OPEN_CLOSE_FASHENCONTRACT_VIEW}, Glow::Always},
    {"chaozhitehui", "mainui_czth", ActIconConstant::CHAO_ZHI_TE_HUI, {OPEN_CLOSE_SPECIAL_SALE_VIEW}, Glow::Always},
    {"investfund", "mainui_tzjh", ActIconConstant::TOU_ZI_JI_HUA, {OPEN_CLOSE_RECHARGE_VIEW, {.index = 2}}},
    {"bossoffer", "mainui_bossoffer", ActIconConstant::BOSS_OFFERED, {OPEN_CLOSE_BOSSOFFERED_VIEW}},
    {"singlepay", "mainui_singlepay1", ActIconConstant::ICON_SINGLEPAY, {OPEN_CLOSE_RECHARGE_SINGLE_VIEW}, Glow::Always},
    {"cross_wheel", "mainui_crosswheel", ActIconConstant::ICON_CROSS_WHEEL, {OPEN_CLOSE_CROSS_WHEEL_VIEW}, Glow::Always},
    {"rizavojiangshi", "mainui_ltjs", ActIconConstant::ICON_RIZAVOGJIANGSHI, {OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW}, Glow::Always},
    {"zerobuy", "mainui_zerobuy", ActIconConstant::ICON_ZEROBUY, {OPEN_CLOSE_ZEROBUY_VIEW}, Glow::Always},
    {"zhoumohuodong", "zhoumoqingdian", ActIconConstant::WEEKEND_KUANGHUAN, {OPEN_CLOSE_WEEKEND_ACT_VIEW}, Glow::Always},
    {"factionmake", "mainui_fashionmake", ActIconConstant::ICON_SELFMAKE, {OPEN_CLOSE_FASHION_MAKE_VIEW}, Glow::Always},
    {"bazhujingzhu", "mainui_hegemon", ActIconConstant::ICON_HEGEMON_ACT, {OPEN_CLOSE_HEGEMON_VIEW}, Glow::Always},
    {"luckywheel", "mainui_luckywheel", ActIconConstant::ICON_LUCKYWHEEL_ACT, {OPEN_CLOSE_LUCKY_WHEEL_VIEW}, Glow::Always},
    {"fashionsell", "mainui_fashionsell", ActIconConstant::ICON_FASHIONSELL, {OPEN_CLOSE_FASHIONSELL_VIEW}, Glow::Always},
    {"juhuasuansell", "mainui_juhuasuan", ActIconConstant::ICON_JUHUASUANSELL, {OPEN_CLOSE_JUHUASUAN_VIEW}, Glow::Always},
    {"jierifashionsell", "mainui_jierifashionsell", ActIconConstant::ICON_JIERIFASHIONSELL,
     {OPEN_CLOSE_JIERISKINSELL_VIEW, {.type = 1, .ownId = true}}, Glow::Always},
    {"jierifashionsell2", "mainui_jierifashionsell2", ActIconConstant::ICON_JIERIFASHIONSELL2,
     {OPEN_CLOSE_JIERISKINSELL_VIEW, {.type = 2, .ownId = true}}, Glow::Always},
    {"cross_mingrentang", "mainui_crossconsume", ActIconConstant::ICON_CROSS_MINGRENTANG,
     {OPEN_CLOSE_CROSSCONSUME_VIEW, {.ownId = true}}, Glow::Always},
    {"zanzhu1", "mainui_zanzhu1", ActIconConstant::ICON_ZANZHUSALE1,
     {OPEN_CLOSE_ZANZHUSALE_VIEW, {.type = 1, .ownId = true}}, Glow::Always},
    {"longdunhuodong", "mainui_shieldact", ActIconConstant::ICON_SHENDUNACT, {OPEN_CLOSE_LONGDUNACT_VIEW}},
    {"jieri2_activity", "mainui_jieri2", ActIconConstant::ICON_HOLIDAYCHEER,
     {OPEN_CLOSE_HOLIDAYCHEER_PANEL, {.ownId = true}}, Glow::Always},
    {"cross_tuanggou_act", "mainui_cross_tuangou", ActIconConstant::ICON_CROSS_TUANGGOU, {OPEN_CROSS_GROUP_BUY_VIEW}, Glow::Always},
    {"linglongta", "linglongtower", ActIconConstant::LOTTERY_TOWER, {OPEN_CLOSE_LOTTERY_TOWER_VIEW}, Glow::Always},
    {"break_egg", "mainui_zandan", ActIconConstant::ICON_ZA_DAN, {OPEN_CLOSE_ZA_DAN_VIEW, {.ownId = true}}, Glow::Always},
    {"weixin", "mainui_weixin", ActIconConstant::ICON_WEIXIN, {OPEN_CLOSE_WEIXIN_VIEW}, Glow::Always},
    {"bxactivity", "mainui_bxact", ActIconConstant::ICON_BXACT, {OPEN_CLOSE_BX_ACT_VIEW}, Glow::Always},
    {"themeActivity1", "mainui_zhuti_zhushen", ActIconConstant::THEME_ICON_ZHUSHEN, {OPEN_CLOSE_THEME_ACTIVITY_VIEW}},
    {"qingdianhuodong", "mainui_kingdianhuodong", ActIconConstant::QINGDIAN_ACTIVITY, {OPEN_CLOSE_CELEBRATION_VIEW}},

    // A switch and a further condition.
    {"dailyrecharge", "mainui_meirileichong", ActIconConstant::MEI_RI_CHONG_ZHI,
     {OPEN_CLOSE_DAILY_RECHARGE_VIEW}, Glow::Never, Gate::NotOnReview},
    {"hefuhuodong", "mainui_hfhd", ActIconConstant::MERGE_SERVER_ACTIVITY,
     {OPEN_CLOSE_HE_FU_HUO_DONG_VIEW}, Glow::Always, Gate::Feature},
    {"linghongbao", "mainui_addgroup", ActIconConstant::ICON_ADDGROUPGIFT,
     {OPEN_CLOSE_ADD_GROUP_GIFTS_OTHER_VIEW}, Glow::Always, Gate::ChannelHasGroup},
    {"zhigouact1", "mainui_zhigou", ActIconConstant::ICON_ZHIGOU1, {OPEN_CLOSE_ZHIGOU_VIEW, {.id = 1}}, Glow::Always, Gate::Feature},
    {"zhigouact2", "mainui_zhigou", ActIconConstant::ICON_ZHIGOU2, {OPEN_CLOSE_ZHIGOU_VIEW, {.id = 2}}, Glow::Always, Gate::Feature},
    {"zhigouact3", "mainui_zhigou", ActIconConstant::ICON_ZHIGOU3, {OPEN_CLOSE_ZHIGOU_VIEW, {.id = 3}}, Glow::Always, Gate::Feature},

    // The reward hall and its children.
    {"rewardsquare", "mainui_jianglidating", NO_SWITCH, {OPEN_CLOSE_ONLINEREWARD_VIEW}},
    {"rewardsquare2", "mainui_jianglidating", NO_SWITCH, {OPEN_CLOSE_ONLINEREWARD_VIEW}},
    {"caishen", "mainui_yqs", NO_SWITCH, {OPEN_CLOSE_CAISHEN_VIEW}, Glow::Never, Gate::MoneyTreeLevel},
    {"24guaji", "mainui_24guaji", NO_SWITCH, {OPEN_GUAJI_24_VIEW}},
    {"scanQRCode", "mainui_yeyoudenglu", NO_SWITCH, {OPEN_CLOSE_SCANQRCODE_VIEW}, Glow::Never, Gate::Shut},

    // Without a switch.
    {"domiante", "mainui_chenbatianxia", NO_SWITCH, {OPEN_CLOSE_DOMINATE_VIEW}, Glow::Never, Gate::NotOnReview},
    {"shop", "mainui_shop", NO_SWITCH, {OPEN_CLOSE_SHOP_VIEW}, Glow::Always, Gate::NotOnReview},
    {"activity", "mainui_jchd", NO_SWITCH, {OPEN_CLOSE_ACTIVITY_PLAY_VIEW}, Glow::Feature},
    {"speboss", "mainui_speboss", NO_SWITCH, {OPEN_CLOSE_BOSS_ALL_VIEW}, Glow::Always},
    {"quanminkuafu", "mainui_quanmingkuafu", NO_SWITCH, {OPEN_CLOSE_QUANMINGKUAFU_VIEW}},
    {"gm", "#common/activitybj.png", NO_SWITCH, {OPEN_CLOSE_CMD_VIEW}, Glow::Never, Gate::DebugBuild},
    {"rechargepacks", "mainui_sc", NO_SWITCH, {OPEN_CLOSE_FIRST_RECHARGE_VIEW}, Glow::Always, Gate::Feature},
    {"lishileichong", "mainui_lishileichong", NO_SWITCH, {OPEN_CLOSE_RECHARGE_VIEW, {.index = 6}}, Glow::Always},
    {"hongbaotequan", "mainui_fuyun", NO_SWITCH, {OPEN_CLOSE_HONGBAOTEQUAN_VIEW}, Glow::NotOnReview},
    {"sq", "mainui_sq", NO_SWITCH, {OPEN_CLOSE_SPECIAL_RING_VIEW}, Glow::Always},
    {"zslq", "mainui_zslq_normal", NO_SWITCH, {OPEN_CLOSE_DIAMOND_GET_VIEW}, Glow::Feature},
    {"activityBaifu", "mainui_baifu", NO_SWITCH, {OPEN_CLOSE_BAIFU_VIEW}, Glow::Always, Gate::Feature},
    {"yuandanhuodong", "mainui_yuandan", NO_SWITCH, {OPEN_CLOSE_NEWYEAR_ACTIVITY_VIEW}, Glow::Always, Gate::Feature},
    {"shoujiyanzheng", "icon/mainui/mainui_shoujiyanzheng.png", NO_SWITCH,
     {OPEN_CLOSE_COLLECTION_INFO_VIEW}, Glow::Always, Gate::Feature},
    {"user_center", "moduleImgs/other/shequ.png", NO_SWITCH, {}, Glow::Never, Gate::PortalEdition},
};

// The configuration keys these by switch, not by name, so two rows must not share one. Only
// fillShared fills them, so a gate written here would not be asked.
constexpr Icon LEFT[] = {
    {"fashion_mission", "mainui_giftfashion", ActIconConstant::ICON_GIFTFASHION,
     {OPEN_CLOSE_GIFTGOLDENFASHION_PANEL, {.type = 1, .ownId = true}}, Glow::Always},
    {"zhanling", "mainui_zhanling", ActIconConstant::ICON_ZHANLING, {OPEN_CLOSE_ZHANLING_PANEL, {.ownId = true}}, Glow::Always},
};
// clang-format on

bool isOn(int64_t switchId) {
    return switchId == NO_SWITCH || MainUIModel::getInstance().isIconOn(switchId);
}

bool channelHasGroup() {
    const std::string& channel = dataGlobal().fuck58channel;
    // An empty channel is turned away before the lookup; another one passes if the table has a row
    // for it.
    return !channel.empty() && gameconfig::qq_groups2().find(channel);
}

bool isPortalEdition() {
    // The Android platform is enough by itself, whereas the iOS one also needs the YUE_KA switch
    // to be on.
    return dataGlobal().isAndroid5086Platform() ||
           (dataGlobal().isIos5086_iosappstore_syjPlatform() && isOn(ActIconConstant::YUE_KA));
}

bool passesGate(const Icon& icon) {
    switch (icon.gate) {
        case Gate::Open: return true;
        case Gate::Shut: return false;
        case Gate::Feature: return callHook(ActivityIcons::ruleOf(icon.key).gate);
        case Gate::NotOnReview: return !dataGlobal().isShenHeFu();
        case Gate::DebugBuild: return gameGlobal().isDebug;
        // The limit itself counts: level 29 is refused, level 30 passes.
        case Gate::MoneyTreeLevel: return myRole().level() >= MONEY_TREE_LEVEL;
        case Gate::ChannelHasGroup: return channelHasGroup();
        case Gate::PortalEdition: return isPortalEdition();
    }
    return false;
}

// Decides the glow alone and says nothing about whether the icon is open. The answer is worked out
// at each call, so a glow tied to the monthly card goes out at the next question after month_vip
// is set.
bool glows(const Icon& icon) {
    switch (icon.glow) {
        case Glow::Never: return false;
        case Glow::Always: return true;
        case Glow::Feature: return callHook(ActivityIcons::ruleOf(icon.key).glow);
        case Glow::NoMonthCard: return !dataGlobal().month_vip;
        // The same question as in Gate::NotOnReview, but here the icon keeps its place and loses
        // only its glow, as hongbaotequan does.
        case Glow::NotOnReview: return !dataGlobal().isShenHeFu();
    }
    return false;
}

std::string iconTablePictureOf(const Icon& icon) {
    // A picture from the feature's rule wins over the row's. It is asked for at each call, so the
    // icon's look can change at run time.
    if (const auto& own = ActivityIcons::ruleOf(icon.key).picture) return own();
    const std::string picture = icon.picture;
    // The ending tells the two forms apart: mainui_shop becomes #mainui/mainui_shop.png, while
    // #common/activitybj.png is kept as it is. An atlas name must therefore be written in the
    // table without its ending.
    return picture.ends_with(".png") ? picture : "#mainui/" + picture + ".png";
}

/// What a tap on the icon opens, if it opens a panel: its tap opens it and the room ahead decodes it.
std::optional<PanelOpening> openingOf(const Icon& icon) {
    const auto& [panel, options] = icon.tap;
    if (!panel) return std::nullopt;
    // iconid is filled only for rows with ownId and is otherwise empty, not 0. xianshiqianggou and
    // xianshiqianggou2 open the same panel with no other option, so the switch is all in the
    // request that tells them apart.
    return PanelOpening{*panel,
                        {.index = options.index,
                         .type = options.type,
                         .id = options.id,
                         .iconid = options.ownId ? std::optional(icon.switchId) : std::nullopt}};
}

void openPanelOf(const Icon& icon) {
    if (const auto opening = openingOf(icon)) opening->open();
}

void openUserCenter() {
    if (gameGlobal().iosPlat) return SdkSkripInterface::showExt(1, "社区");
    // Without a current SDK the tap does nothing.
    if (auto* sdk = Sdk::getCurSdk()) sdk->showUserCenter();
}

// A template, so that it serves the entries of both maps as long as their type has these members.
template <class Entry>
void fillShared(Entry& entry, const Icon& icon) {
    entry.key = icon.key;
    // Capturing icon by reference binds to the table row itself, not to the loop variable in
    // fillIconTable, so the callback stays valid after the loop has ended.
    entry.getIconPathFunc = [&icon] { return iconTablePictureOf(icon); };
    entry.clickEventFunc = [&icon] { openPanelOf(icon); };
    // Stored once, unlike the callbacks around it, which is enough because it rests on the row's
    // constants alone. openPanelOf derives its opening from the same row, so a tap and this field
    // agree.
    entry.panel = openingOf(icon);
    entry.isNotice = [&icon] { return callHook(ActivityIcons::ruleOf(icon.key).redDot); };
    entry.lightonFunc = [&icon] { return glows(icon); };
}

void fillRightTop(MainUIIconEntry& entry, const Icon& icon) {
    fillShared(entry, icon);
    entry.getEndTime = [&icon] { return callHook(ActivityIcons::ruleOf(icon.key).endTime); };
    // The flag lives inside the lambda, one for each entry, and mutable lets a call change it. A
    // copy of openFunc carries its own flag, so a copy made before the first request could send it
    // again.
    entry.openFunc = [&icon, requested = false]() mutable {
        // The switch comes first, so a feature's gate is not asked while its icon is switched off.
        // Returning here also holds back the first request until the icon is open.
        if (!isOn(icon.switchId) || !passesGate(icon)) return false;
        const auto& request = ActivityIcons::ruleOf(icon.key).firstRequest;
        // The flag is set only once the rule has a request, so one that is supplied late is still
        // sent. It then stays set even if the icon closes and opens again: three calls on an open
        // icon return true each time but start one timer. The timer holds its own copy of the
        // request and does not depend on the reference above.
        if (request && !std::exchange(requested, true))
            TimerManager::addTimeOut(
                nullptr, [request](double) { request(); }, FIRST_REQUEST_DELAY);
        return true;
    };
}

}  // namespace

void fillIconTable(MainUIConfig& config) {
    // Indexing creates a missing entry. Both loops must run before the adjustments below, whose at
    // calls throw for a key that has no entry.
    for (const Icon& icon : RIGHT_TOP) fillRightTop(config.rightTop[icon.key], icon);
    for (const Icon& icon : LEFT) fillShared(config.left[icon.switchId], icon);

    for (const char* key : {"rewardsquare2", "caishen", "sq"}) {
        auto& child = config.rightTop.at(key);
        // Both functions now ask the same redDot rule. The copy is taken at this moment, so
        // replacing isNotice later would not change isNeedRedPointFunc.
        child.isNeedRedPointFunc = child.isNotice;
    }
    config.rightTop.at("yueka").noticeText = "1";
    // Replaces the function from fillShared, which would do nothing because this row names no
    // panel. Set before the loops, it would be overwritten.
    config.rightTop.at("user_center").clickEventFunc = openUserCenter;
    config.left.at(ActIconConstant::ICON_ZHANLING).eff = "shop_roll2";
}
