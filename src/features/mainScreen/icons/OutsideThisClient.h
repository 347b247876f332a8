#pragma once

#include <string_view>

/// A feature that this client does not build: the design describes it only as other features use it (by its events,
/// red dots and tables), so whatever leads to it says "该功能暂未开放".
struct OutsideFeature {
    /// As the player reads it: the label of its icon in `activityIcons2`, else the title of its panel.
    std::string_view name;
    /// The key of the main screen's icon that leads to it with every switch on, or "" where no icon does.
    std::string_view icon;
};

/// Every feature outside this client, the one list of them. The icons' test taps every icon with every switch on and
/// expects exactly these icons to say "该功能暂未开放"; the same test holds the table in docs/main-screen.md and the
/// names in the README's list of what the client does not do to this one.
// clang-format off
inline constexpr OutsideFeature FEATURES_OUTSIDE_THIS_CLIENT[] = {
    // Reached from the head, the skill bar and other panels' buttons (the skill bar's level-up button opens the role
    // panel's level drugs).
    {"角色"}, {"技能"}, {"设置"}, {"VIP"}, {"好友"}, {"排行榜"},
    {"修炼"},      // the mounts' and wings' cultivation
    {"称号"},      // the titles, which the role wears and the scene shows
    {"神化"},      // the suits
    {"雷神之锤"},  // the thunder hammer's own panel; the thunder equipment's panels are built
    {"红包"}, {"战令"}, {"市场"},
    {"充值"},
    // The recharge panel's tabs, whose icons' red dots and the month card's term are kept all the same.
    {"月卡", "yueka"}, {"投资基金", "investfund"}, {"历史累充", "lishileichong"},
    {"商城", "shop"},
    // Named by their events, their icons' dots and their tables only.
    {"灵戒", "sq"}, {"7日目标", "qirimubiao"}, {"周末狂欢", "zhoumohuodong"},
    // Named by their events only.
    {"返利大厅", "fanlidating"}, {"新服特惠", "xinfutehui"}, {"中服活动", "vorivad"},
    {"主题活动_传奇荣耀", "themeActivity1"}, {"主题活动_端午", "themeActivity2"},
    {"主题活动_中秋", "themeActivity3"}, {"主题活动_春节", "themeActivity4"},
    {"炼魂限时抢购", "xianshiqianggou"}, {"天赋限时抢购", "xianshiqianggou2"}, {"觉醒限时抢购", "xianshiqianggou3"},
    {"提品限时抢购", "xianshiqianggou4"}, {"宝石限时抢购", "xianshiqianggou5"}, {"兽魂限时抢购", "xianshiqianggou6"},
    {"超值赞助", "zanzhu1"}, {"超值特惠", "chaozhitehui"}, {"招财进宝", "role_dish"}, {"云游商人", "cloud"},
    {"白漂活动", "zerobuy"}, {"惊喜砸蛋", "break_egg"}, {"时装定制", "factionmake"}, {"天赐秘技", "tiancimiji"},
    {"荣耀回归", "regression"},  // the old come-back event; the new one (荣耀回归2) is built
    {"客服qq号", "weixin"},
};
// clang-format on
