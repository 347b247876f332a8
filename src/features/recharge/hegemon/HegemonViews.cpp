/*
 * Draws the contest views, which all start from one frame of banner, title and time left. In each,
 * build places the fixed parts, sends the request for the contest's info and watches the matching
 * signal of HegemonModel; redraw then reads the model again and fills in texts and rows. The views
 * keep no ranks or claim states of their own, so the model is the state they share. A contest's
 * description holds several pieces split by "|", and the frame and the naming view each pick
 * theirs by position.
 */
#include "features/recharge/hegemon/HegemonViews.h"

#include "base/Text.h"
#include "features/recharge/hegemon/HegemonModel.h"
#include "game/animation/Effects.h"
#include "game/role/RoleModel.h"
#include "game/util/Numbers.h"
#include "game/util/Rewards.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/bazhu.send.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/TimerManager.h"
#include "runtime/util/Durations.h"
#include "ui/basics/Nodes.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/ScrollView.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/Labels.h"

namespace {

using moxproto::p_bazhu_lianchong;
using moxproto::p_bazhu_rank;

constexpr float HEGEMON_VIEWS_RULES_WIDTH = 580;
constexpr int64_t GEM_RULES = 190;
/// Advancement stages above this count in steps of five.
constexpr int64_t LAST_PLAIN_STAGE = 17, FIRST_STEP_STAGE = 18, STAGES_A_STEP = 5;
constexpr int NAMED_PLACES = 3;
// Shortest time between two claims that are sent, in milliseconds, whatever row they are for.
constexpr int64_t CLAIM_GAP_MS = 500;
constexpr const char* EMPTY_PLACE = "虚位以待";

HegemonModel& hegemonViewsModel() {
    return HegemonModel::getInstance();
}

// Splits the contest's description at "|": piece 1 is the rules and piece 2, where there is one,
// the effect of the naming view. The result is empty while the model has no menu for the contest,
// so callers must check the size before they index.
std::vector<std::string> piecesOf(int64_t actId) {
    const auto* menu = hegemonViewsModel().getMenuInfo(actId);
    return menu ? text::split(menu->desc(), "|") : std::vector<std::string>{};
}

/// Diamonds in yuan, in their shortest decimal form; 0 where the ratio is unknown.
std::string hegemonViewsYuanOf(int64_t diamonds) {
    // Divides as doubles so that parts of a yuan survive: at 5000 diamonds a yuan, 30000 gives "6"
    // and 12500 gives "2.5". The check on the ratio also keeps the division from a zero.
    const int64_t ratio = GameUtil::getPayRatio();
    return ratio > 0 ? text::number(static_cast<double>(diamonds) / static_cast<double>(ratio)) : "0";
}

std::string stageOf(int64_t value) {
    if (value <= LAST_PLAIN_STAGE) return fmt::format("[{}阶]", value);
    return fmt::format("[{}段]", (value - FIRST_STEP_STAGE) / STAGES_A_STEP);
}

// Place 0 is how the server says that the role is not ranked.
std::string placeOf(int64_t place) {
    return place > 0 ? text::number(place) : "未上榜";
}

}  // namespace

HegemonContentView::HegemonContentView(int64_t actId) : BaseLayer({.layout = "HegemonPanel.content"}), actId_(actId) {}

// Called first by each view's build. It reads the menu at that moment and does not watch it, so
// the end time and the rules stay as they were when the view was built.
void HegemonContentView::placeFrame(const Frame& frame) {
    setPicture("banner", frame.banner);
    if (frame.title) setPicture("title", frame.title);
    const auto* menu = hegemonViewsModel().getMenuInfo(actId_);
    // Without a menu the end counts as 0, which takes the branch that blanks the time.
    const int64_t end = menu ? menu->end_time() : 0;
    if (end > gameGlobal().serverTime) {
        // The callbacks use this view; the countdown is held in its member timeLeft_, not in a
        // local that would end with this call.
        timeLeft_.until(
            end, {.onSecond =
                      [this](int64_t left) { setText("time", GameUtil::getBuffTimeFormat2(left), ui::color::green); },
                  .onEnd = [this] { setText("time", GameUtil::getBuffTimeFormat2(0)); }});
    } else {
        setText("time", "");
    }
    // Nothing below runs for a view without rules, so rulesCaption has no effect there.
    if (!frame.rules) return;
    const auto pieces = piecesOf(actId_);
    // The rules are rich text that the server writes for the contest.
    place("rules", ui::newScrollview())
        .setContent(ui::newHtmlLabel(HtmlUtil::fromServer(pieces.size() > 1 ? pieces[1] : ""),
                                     {.width = HEGEMON_VIEWS_RULES_WIDTH, .fontSize = 18}));
    if (frame.rulesCaption) setText("rulesCaption", "活动规则：", ui::color::yellow1);
}

// The contest's kind follows from its id alone. Callers test for recharge, rebirth and gem, and
// build and redraw treat whatever is left as advancement.
int64_t HegemonRankingView::kind() const {
    return HegemonKind::of(actId_);
}

// Sends one request and watches one signal, both chosen by the contest's kind. The texts set here
// stand until the first signal, since build does not call redraw itself.
void HegemonRankingView::build() {
    const int64_t contest = kind();
    const bool recharge = contest == HegemonKind::RECHARGE;
    placeFrame({.banner = recharge ? "#hegemon/top102.jpg" : "#hegemon/top101.jpg",
                .title = recharge ? "#hegemon/word103.png" : nullptr,
                .rulesCaption = !recharge});
    setText("mine", "我的排名：1");
    if (contest == HegemonKind::RECHARGE) {
        send::m_bazhu_chongzhibipin_info_tos();
        watch(hegemonViewsModel().biping_info_change, [this] { redraw(); });
        setText("value", "已充值：0元");
    } else if (contest == HegemonKind::REBIRTH) {
        send::m_bazhu_zhuansheng_info_tos();
        watch(hegemonViewsModel().zhuansheng_info_change, [this] { redraw(); });
        // A rebirth ranking shows no place of the player's own, and redraw leaves this text alone,
        // so it is blanked once here.
        setText("mine", "");
    } else if (contest == HegemonKind::GEM) {
        // Gem and advancement contests are asked for and read from the model by activity id,
        // unlike recharge and rebirth, whose requests and getters take none.
        send::m_bazhu_baoshibipin_info_tos(actId_);
        watch(hegemonViewsModel().hegemon_baoshi_info_change, [this] { redraw(); });
        setText("value", "我的积分：0");
        place("help", ui::newHelpButton(GEM_RULES));
    } else {
        send::m_bazhu_jinjiebipin_info_tos(actId_);
        watch(hegemonViewsModel().hegemon_jinjie_info_change, [this] { redraw(); });
        setText("value", "我的阶数：0");
    }
}

void HegemonRankingView::redraw() {
    const int64_t contest = kind();
    if (contest == HegemonKind::RECHARGE) {
        const auto& info = hegemonViewsModel().getBipingInfo();
        setText("mine", "我的排名：" + placeOf(info.rank_index()));
        // The server counts the recharge in diamonds, while the text shows yuan.
        setText("value", "已充值：" + hegemonViewsYuanOf(info.pay_gold()) + "元");
        return showRows(info.list(), false);
    }
    if (contest == HegemonKind::REBIRTH) return showRows(hegemonViewsModel().getZsInfo().list(), false);
    if (contest == HegemonKind::GEM) {
        const auto info = hegemonViewsModel().getBaoshiInfo(actId_);
        setText("mine", "我的排名：" + placeOf(info.my_rank_index()));
        setText("value", "我的积分：" + text::number(info.score()));
        // The limit comes with the info, so the tip can only be written once a reply is there;
        // with a limit of 500 it names 500 points.
        setHtml("tip",
                HtmlUtil::format("温馨提示：积分达到<font color='#6ccb5c'>{}分</font>才可以上榜", info.cond_limit()));
        return showRows(info.list(), true);
    }
    const auto info = hegemonViewsModel().getJinjieInfo(actId_);
    setText("mine", "我的排名：" + placeOf(info.my_rank_index()));
    setText("value", "我的阶数：" + text::number(info.jinjie_value()));
    setHtml("tip", HtmlUtil::format("温馨提示：{}达到<font color='#6ccb5c'>{}阶</font>才可以上榜",
                                    RoleModel::loadJinjieName(info.jinjie_type()), info.cond_limit()));
    showRows(info.list(), true);
}

// Fills the list with one row a place, creating it on the first call that has rows. With no rows,
// removeWhenEmpty decides between taking the list away (gem, advancement) and leaving it as it
// stands (recharge, rebirth). After a removal, find returns null and the next call with rows makes
// a new list.
void HegemonRankingView::showRows(const google::protobuf::RepeatedPtrField<p_bazhu_rank>& rows, bool removeWhenEmpty) {
    if (rows.empty()) {
        if (removeWhenEmpty)
            if (Node* list = find<Node>("list")) ui::removeSelf(*list);
        return;
    }
    const int64_t contest = kind();
    const int64_t jinjieType = hegemonViewsModel().getJinjieInfo(actId_).jinjie_type();
    std::vector<p_bazhu_rank> shown{rows.begin(), rows.end()};
    // The list keeps this function beyond the call, so it captures values and no references to
    // locals. It is handed over only when the list is made, so the advancement type is the one
    // known at that time.
    auto fill = [contest, jinjieType](TableCell& row, const p_bazhu_rank& rank) {
        const std::string picture = contest == HegemonKind::RECHARGE  ? "cz01"
                                    : contest == HegemonKind::REBIRTH ? "zs01"
                                    : contest == HegemonKind::GEM     ? "bs01"
                                                                      : text::number(jinjieType);
        // For an advancement contest the picture's name is built from a number the server sends,
        // so there may be no such picture; setPicture is skipped then.
        if (const auto own = ui::ownPicture("#hegemon/", picture)) row.setPicture("picture", *own);
        row.place("place", ui::newLabelAtlas(text::number(rank.rank_index()), {"number/chongji_num.png"}));
        // The server also sends rows for places nobody holds, with role id 0. They keep their
        // place number and rewards but show the placeholder in grey and no value.
        const bool filled = rank.role_id() != 0;
        row.setText("name", filled ? rank.role_name() : EMPTY_PLACE, filled ? ui::color::white : ui::color::grey);
        std::string value;
        if (filled && contest == HegemonKind::REBIRTH) value = fmt::format("[{}转]", rank.zhuansheng());
        if (filled && contest == HegemonKind::GEM) value = fmt::format("[{}分]", rank.score());
        if (filled && HegemonKind::isAdvancement(contest)) value = stageOf(rank.jinjie_value());
        // Written even when empty, as in recharge rows and unfilled places, so that a cell filled
        // a second time does not keep an older value.
        row.setText("value", value, ui::color::yellow);
        // The strip is made once for a cell and gets its items from show on every fill.
        row.placeOnce("rewards", [] { return ui::newRewardStrip({}, {.scale = 0.8f}); })
            .show(GameUtil::toItems(rank.item_list()));
    };
    auto* list = find<ListView<p_bazhu_rank>>("list");
    if (!list) list = &place("list", ui::newList<p_bazhu_rank>({.cell = "HegemonPanel.rank", .gap = 4}, fill));
    list->show(shown);
}

void HegemonJingjiaView::build() {
    setPicture("background", "#hegemon/bg101.jpg");
    placeFrame({.banner = "#hegemon/top101.jpg", .title = "#hegemon/word101.png"});
    const auto pieces = piecesOf(actId_);
    // The third piece reads name#x#y. With "bazhuCrown#0#40" the effect bazhuCrown stands at 515 +
    // 0, 230 + 40, so at (515, 270). A missing or unreadable offset counts as 0.
    if (pieces.size() > 2) {
        const auto effect = text::split(pieces[2], "#");
        // The name comes out of server text, so it must pass as a plain name before it is used to
        // load an effect.
        if (!effect.empty() && ui::isPlainName(effect[0])) {
            const auto offset = [&effect](size_t place) {
                return place < effect.size() ? static_cast<float>(text::toInt(effect[place]).value_or(0)) : 0.f;
            };
            AnimationManager::showEffect(effect[0], *this,
                                         {.position = {515 + offset(1), 230 + offset(2)}, .loop = true});
        }
    }
    setText("notice", "温馨提示：活动结束后，获得服务器命名权的玩家请及时联系客服，为本服务器命名！",
            ui::color::yellow);
    send::m_bazhu_guanming_info_tos();
    watch(hegemonViewsModel().guanming_info_change, [this] { redraw(); });
    // Draws from what the model holds already, so the three places show names or placeholders
    // before the reply comes.
    redraw();
}

// Places count from 1 and the list from 0. With two names in the list, the third line shows the
// placeholder, so a short or empty reply needs no case of its own.
void HegemonJingjiaView::redraw() {
    const auto& list = hegemonViewsModel().getGuanmingInfo().list();
    for (int place = 1; place <= NAMED_PLACES; ++place) {
        const std::string name = place <= list.size() ? list.at(place - 1).role_name() : EMPTY_PLACE;
        setText(fmt::format("place{}", place), fmt::format("第{}名：", place) + name);
    }
}

void HegemonLianChongView::build() {
    placeFrame({.banner = "#hegemon/top102.jpg", .title = "#hegemon/word102.png", .rules = false});
    get<Node>("title").setScale(0.85f);
    send::m_bazhu_lianchonghaoli_info_tos();
    watch(hegemonViewsModel().lianchong_info_change, [this] { redraw(); });
}

// The first call that finds tiers builds the tab bar and leaves the rows to the bar's onSelect.
// Later calls keep the bar, refresh its badges and draw the selected tier again, so a claim does
// not throw the player back to the first tab. While there are no tiers, showTier finds tab 1 out
// of range and does nothing.
void HegemonLianChongView::redraw() {
    const auto& tiers = hegemonViewsModel().getLianchongMenus();
    if (!find<TabBar>("tiers") && !tiers.empty()) {
        tiers_ = tiers;
        std::vector<std::string> labels;
        for (const int64_t tier : tiers_) labels.push_back(hegemonViewsYuanOf(tier) + "元");
        place("tiers", ui::newTabBar({.labels = labels,
                                      .onSelect = [this](int tab) { showTier(tab); },
                                      .badge =
                                          [](int tab) {
                                              // Reads the model afresh each time, because the bar
                                              // outlives the info it was built from. Tabs count
                                              // from 1, and the range check covers a tier list
                                              // that has since become shorter.
                                              const auto& now = hegemonViewsModel().getLianchongMenus();
                                              if (tab < 1 || tab > static_cast<int>(now.size())) return false;
                                              return std::ranges::any_of(
                                                  hegemonViewsModel().getLianchongInfo(now.at(tab - 1)),
                                                  [](const auto& row) { return row.state() == 1; });
                                          },
                                      .badgeText = "N"}));
        return;
    }
    if (auto* bar = find<TabBar>("tiers")) bar->refreshBadges();
    showTier(tab_);
}

// Shows the rows of one tier and remembers its tab for the next redraw. A tab out of range leaves
// both the rows and tab_ unchanged.
void HegemonLianChongView::showTier(int tab) {
    const auto& tiers = hegemonViewsModel().getLianchongMenus();
    if (tab < 1 || tab > static_cast<int>(tiers.size())) return;
    tab_ = tab;
    // A copy of its own, so sorting does not reorder the model's rows.
    auto rows = hegemonViewsModel().getLianchongInfo(tiers.at(tab - 1));
    ui::sortClaims(
        rows, [](const p_bazhu_lianchong& row) { return ClaimCodes{}(row.state()); }, &p_bazhu_lianchong::day);
    auto fill = [this](TableCell& cell, const p_bazhu_lianchong& row) {
        if (const auto day = ui::ownPicture("#hegemon/", fmt::format("lcday{}", row.day())))
            cell.setPicture("day", *day);
        cell.placeOnce("rewards", [] { return ui::newRewardStrip({}, {.scale = 0.8f}); })
            .show(GameUtil::toItems(row.item_list()));
        auto& claim =
            cell.place("claim", ui::newYellow1Button(row.state() == 2 ? "已领取" : "领取奖励",
                                                     [this, actId = actId_, day = row.day(), pay = row.pay()] {
                                                         // One time stamp serves all rows and tiers, so a
                                                         // quick click on another row is dropped too. After a
                                                         // claim at 10000, a click at 10300 is ignored and
                                                         // one at 10500 is sent; ignored clicks do not extend
                                                         // the wait. The start value of -1000 lets the first
                                                         // click through even at timer 0.
                                                         const int64_t now = getTimer();
                                                         if (now - lastClaimMs_ < CLAIM_GAP_MS) return;
                                                         lastClaimMs_ = now;
                                                         send::m_bazhu_lianchonghaoli_fetch_tos(actId, day, pay);
                                                     }))
                .kind(ButtonKind::Claims);
        // Only state 1 can be claimed. State 2 is greyed with the label for claimed, and other
        // states are greyed under the claim label.
        claim.setGrey(row.state() != 1);
        claim.enable(row.state() == 1);
    };
    // One list serves every tier: the filler takes day and pay from the row itself, so changing
    // tabs only needs other rows.
    auto* list = find<ListView<p_bazhu_lianchong>>("list");
    if (!list) list = &place("list", ui::newList<p_bazhu_lianchong>({.cell = "HegemonPanel.day", .gap = 4}, fill));
    list->show(rows);
}
