#pragma once

#include "config/Index.h"
#include "tables/baifu_all.h"
#include "tables/cfg_baifu_accpay.h"
#include "tables/cfg_lucky_corona.h"
#include "tables/jieri2_shoulienianshou.h"
#include "tables/rizavog_card.h"
#include "tables/rizavog_card_count.h"
#include "tables/rizavog_collect.h"
#include "tables/rizavog_consume.h"
#include "tables/rizavog_explain.h"
#include "tables/rizavog_login.h"
#include "tables/rizavog_shop.h"
#include "tables/yuan_dan_list.h"
#include "tables/zhuti_activity.h"
#include "tables/zhuti_activity_leichong.h"
#include "tables/zhuti_activity_lianchong.h"
#include "tables/zhuti_activity_qifu.h"

/// Festival, hundred-server and themed events.
namespace gameconfig {

/// The channel's Nian-beast hunting instances.
const std::set<int64_t>& jieri2_shoulienianshouMaps();
const config::Index<int64_t, yuan_dan_listRow>& yuan_dan_listByType();
/// The tabs in order.
const std::vector<baifu_allRow>& baifu_all2();
/// The channel's rows.
const std::vector<cfg_baifu_accpayRow>& cfg_baifu_accpay2();
/// The channel's wheels by weekday, 1 Monday to 7 Sunday.
const config::Index<int64_t, cfg_lucky_coronaRow>& cfg_lucky_coronaByDay();

/// The thunder event: by `act_id`, each list in table order.
const config::Groups<int64_t, rizavog_loginRow>& rizavog_login2();
const config::Groups<int64_t, rizavog_consumeRow>& rizavog_consume2();
const config::Groups<int64_t, rizavog_shopRow>& rizavog_shop2();
const config::Groups<int64_t, rizavog_collectRow>& rizavog_collect2();
const config::Groups<int64_t, rizavog_cardRow>& rizavog_card2();
const config::Groups<int64_t, rizavog_card_countRow>& rizavog_card_count2();
const config::Groups<int64_t, rizavog_explainRow>& rizavog_explain2();

/// The themed event: by `agent`. Every channel keeps its rows; the reader picks.
const config::Groups<std::string, zhuti_activityRow>& zhuti_activity2();
const config::Groups<std::string, zhuti_activity_lianchongRow>& zhuti_activity_lianchong2();
const config::Groups<std::string, zhuti_activity_leichongRow>& zhuti_activity_leichong2();
const config::Groups<std::string, zhuti_activity_qifuRow>& zhuti_activity_qifu2();

}  // namespace gameconfig
