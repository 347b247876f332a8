/*
 * Makes the pages whose rewards are claimed by progress: the advancement races, the boss kills,
 * the cumulative recharge and the first siege. The three list pages place their widgets in
 * buildContent, then showInfo matches the server's entries to config rows by id and hands the
 * result to a ClaimList; an entry without a row is dropped. The advancement page also picks its
 * race by day, asks the server for that race and ignores the entries of others. The siege page has
 * a single button instead of a list, replaced according to the status.
 */
#include <fmt/format.h>

#include "base/Text.h"
#include "config/derived/ServerOpening.h"
#include "features/serverEvents/openServerAct/OpenServerActController.h"
#include "features/serverEvents/openServerAct/OpenServerActEvents.h"
#include "features/serverEvents/openServerAct/OpenServerActTabs.h"
#include "game/recharge/RechargeController.h"
#include "game/role/RoleModel.h"
#include "game/util/Numbers.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "runtime/util/Durations.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/ProgressBar.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/CountDownLabel.h"
#include "ui/windows/PanelsAhead.h"

namespace {

/// An advancement race: the tab of the cultivation panel that it trains, the level that tab asks, and its name.
struct AdvanceKind {
    int64_t type;
    int day;  ///< of the day bar; 0 for none
    int tab;  ///< 0: the god-stone panel
    // The lowest role level that goAdvance lets through to the tab.
    int64_t level;
    // Serves as the day's label, as the start of a claim's title and in the tip for a tab not yet
    // activated.
    const char* name;
};

// The first seven rows must stay in the order of their days, because dayLabels takes the name of
// day n from row n - 1. The kinds do not follow that order: day 2 is kind 4 and day 3 is kind 3.
// The row without a day has to stay behind the seven.
constexpr AdvanceKind ADVANCE_KINDS[] = {
    {2, 1, 1, 3, "坐骑"},   {4, 2, 2, 79, "翅膀"},  {3, 3, 3, 79, "符箓"},  {21, 4, 4, 79, "魔环"},
    {18, 5, 5, 79, "灵火"}, {19, 6, 6, 79, "灵魂"}, {20, 7, 7, 79, "经脉"}, {27, 0, 0, 0, "玉石"},
};
constexpr int DAYS = 7;
constexpr int64_t GOD_STONE = 27;

// Gives null for a kind outside the table, which includes the 0 that AdvancePage holds on a day
// without a race.
const AdvanceKind* advanceKindOf(int64_t type) {
    const auto found = std::ranges::find(ADVANCE_KINDS, type, &AdvanceKind::type);
    return found == std::end(ADVANCE_KINDS) ? nullptr : found;
}

std::vector<std::string> dayLabels() {
    std::vector<std::string> labels;
    for (int day = 1; day <= DAYS; ++day) labels.push_back(ADVANCE_KINDS[day - 1].name);
    return labels;
}

/// The way on to a race not yet won: its panel, once the role may use it.
void goAdvance(int64_t type) {
    const AdvanceKind* kind = advanceKindOf(type);
    if (!kind) return;
    // Comes before the level and tab checks, which do not apply to a race without a cultivation
    // tab. It returns at once, so the activity panel stays open here, unlike on the last path.
    if (kind->tab == 0) return openPanel(EventType::OPEN_CLOSE_GOD_STONE_VIEW);
    // The level is tested before the tab, so a role of level 78 bound for the wings reads that the
    // function is not open yet, and one of level 79 goes on to the activation check.
    if (myRole().level() < kind->level) return ui::showTip("功能尚未开启");
    if (!myRole().isPanelTabOpened(kind->tab))
        return ui::showTip(HtmlUtil::format("还未激活{}!", std::string(kind->name)));
    openPanel(EventType::OPEN_CLOSE_PRACETICE_VIEW, {.index = RoleModel::getPanelTabRealIndex(kind->tab)});
    closePanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW);
}

/// The advancement race of the day, chosen on a bar of the seven days, of which only today's can be chosen.
class AdvancePage : public OpenServerActPage {
public:
    using OpenServerActPage::OpenServerActPage;

private:
    const char* bodyLayout() const override { return "advance"; }
    // The tab's own kind stands for all the races, so chooseDay sends the request, with the kind
    // of the race chosen.
    bool asksByItself() const override { return true; }

    void buildContent() override {
        model().setIconState(OpenServerActModel::ADVANCE_TAB, false);
        // Read once and copied into the closures below, so the gate and the dots keep to the day
        // on which the page was built.
        const int64_t today = OpenServerActModel::getServerOpenDays();
        // Days 1 to 7 select their own button; from day 8 on the first is taken, as the bar has no
        // button for them.
        auto& days = body().place("days", ui::newTabBar({.labels = dayLabels(),
                                                         .tabSize = {96, 40},
                                                         .defaultSelected = today <= DAYS ? static_cast<int>(today) : 1,
                                                         .onSelect = [this](int day) { chooseDay(day); },
                                                         .gate = [today](int day) { return mayChoose(day, today); },
                                                         .badge = [this, today](int day) { return hasDot(day, today); },
                                                         .badgeText = "N"}));
        days_ = &days;
        dayLeft_ = &body().place(
            "dayLeft",
            std::make_unique<CountDownLabel>(CountDownOptions{
                .prefix = "剩余时间：", .format = GameUtil::getFormatTimes2, .timeColor = ui::color::yellow}));
        restartDayCount();
        list_ = &body().place("advanceList", ClaimList::create(listOptions()));
        // The notices can change without an info for this page, so the dots follow them directly
        // as well as through showInfo.
        watch(model().rewardNoticeChanged, [&days] { days.refreshBadges(); });
    }

    // The gate also tells the player why it refuses. On day 3, button 5 says that it opens in 2
    // days, button 1 says that its activity has ended, and button 3 passes without a word.
    static bool mayChoose(int day, int64_t today) {
        if (day > today) ui::showTip(HtmlUtil::format("{}天后开启", day - today));
        if (day < today) ui::showTip("活动已结束");
        return day == today;
    }

    /// Only today's button shows the dot of its race.
    bool hasDot(int day, int64_t today) const {
        if (day != today) return false;
        // Notices name kinds while the bar counts days, so each kind is looked up first: a notice
        // of kind 4 lights button 2. The god stone's day is 0, so it lights no button.
        return std::ranges::any_of(model().getRewardNotice(), [day](int64_t type) {
            const AdvanceKind* kind = advanceKindOf(type);
            return kind && kind->day == day;
        });
    }

    ClaimListOptions listOptions() {
        auto options = claimOptions(OpenServerActModel::ADVANCE);
        // Both handlers read realType_ when pressed, not when the options are made, so one list
        // serves whichever race is chosen.
        options.onClaim = [this](int64_t id) { claim(realType_, id); };
        options.onGo = [this](int64_t) { goAdvance(realType_); };
        options.goCaption = "前往进阶";
        // showInfo puts the tiers in order itself, highest id first, and the list has to keep that
        // order.
        options.sorted = false;
        return options;
    }

    void chooseDay(int day) {
        // A day without a race leaves no rows and kind 0; nothing is then asked of the server, and
        // the list stays empty.
        const auto advance = model().getAdvanceDataByDayIdx(day);
        rows_ = advance ? advance->rows : std::vector<OpenServerActRow>{};
        realType_ = advance ? advance->type : 0;
        showRule(realType_);
        showBanner(3);
        if (realType_ != 0) OpenServerActController::m_open_server_act_info_tos(realType_);
        // Clears the former race's tiers at once instead of leaving them up until the answer
        // comes. The list is made after the bar, so a choice made before then finds no list to
        // clear.
        if (auto* list = list_.get()) list->show({});
    }

    void showInfo(const OpenServerActInfo& info) override {
        if (auto* days = days_.get()) days->refreshBadges();
        restartDayCount();
        // The dots and the day count above are renewed by info of any kind, but the list is not:
        // rows_ and the claim handler belong to realType_, so the entries of another race must not
        // be shown under it.
        if (info.type() != realType_) return;
        std::vector<OpenServerActEntry> entries(info.list().begin(), info.list().end());
        std::ranges::stable_sort(entries, std::greater{}, &OpenServerActEntry::id);
        std::vector<ClaimRow> claims;
        const AdvanceKind* kind = advanceKindOf(realType_);
        for (const auto& entry : entries) {
            const auto row = std::ranges::find(rows_, entry.id(), &OpenServerActRow::id);
            if (row == rows_.end()) continue;
            // A condition of 5 reads "坐骑5阶" for the mounts and "玉石5级" for the god stone.
            const char* grade = realType_ == GOD_STONE ? "级" : "阶";
            claims.push_back({.id = entry.id(),
                              .title = HtmlUtil::colored(
                                  fmt::format("{}{}{}", kind ? kind->name : "", row->condition().asText(), grade),
                                  ui::color::orange),
                              .rewards = OpenServerActModel::rewardsOf(*row),
                              .state = ClaimCodes{}(entry.status())});
        }
        if (auto* list = list_.get()) list->show(std::move(claims));
    }

    /// To the end of the server day.
    void restartDayCount() {
        // The label wants a moment, not a duration: at server time 1000 with 600 seconds of the
        // day left, it runs until 1599. Each info starts it again from the current server time.
        if (auto* label = dayLeft_.get()) label->startUntil(gameGlobal().serverTime + GameUtil::getTodayLeftTime() - 1);
    }

    std::vector<OpenServerActRow> rows_;
    int64_t realType_ = 0;
    Handle<TabBar> days_;
    Handle<CountDownLabel> dayLeft_;
    Handle<ClaimList> list_;
};

/// Bosses to kill so many times.
class BossKillPage : public OpenServerActPage {
public:
    using OpenServerActPage::OpenServerActPage;

private:
    const char* bodyLayout() const override { return "contest"; }
    void buildContent() override { list_ = &body().place("list", ClaimList::create(claimOptions(kind()))); }

    void showInfo(const OpenServerActInfo& info) override {
        const auto rows = model().getConfigByType(kind());
        std::vector<ClaimRow> claims;
        for (const auto& entry : info.list()) {
            const auto row = std::ranges::find(rows, entry.id(), &OpenServerActRow::id);
            if (row == rows.end()) continue;
            // The config gives both the boss's level and the number to kill. Kind 2 counts in
            // rebirths, so level 3 reads "击杀3转BOSS", and any other kind reads "击杀3级BOSS".
            const auto boss = model().getBossLevelAndCount(kind(), row->id());
            const char* which = boss.kind == 2 ? "转BOSS" : "级BOSS";
            claims.push_back({.id = row->id(),
                              .title = HtmlUtil::colored(fmt::format("击杀{}{}", boss.level, which), ui::color::orange),
                              .rewards = OpenServerActModel::rewardsOf(*row),
                              .state = ClaimCodes{}(entry.status()),
                              .progress = fmt::format("{}/{}", entry.progress(), boss.count),
                              .threshold = row->id()});
        }
        if (auto* list = list_.get()) list->show(std::move(claims));
    }

    Handle<ClaimList> list_;
};

Markup descriptionOf(int64_t id) {
    // The table is keyed by activity kind and then by tier id; a miss at either step gives an
    // empty title instead of an error.
    const auto* byId = gameconfig::openServerActivityDesc2().find(OpenServerActModel::RECHARGE);
    const auto* row = byId ? byId->find(id) : nullptr;
    if (!row) return {};
    // The category selects the column, showdesc1 to showdesc3. The clamp keeps the column name
    // within those three, so 0 reads the first and 5 the third.
    const int category = std::clamp(myRole().category(), 1, 3);
    return HtmlUtil::fromDesign(row->cell(fmt::format("showdesc{}", category)).asText());
}

/// The cumulative recharge: its steps, how far the recharges have come towards the next, and the time left.
class RechargePage : public OpenServerActPage {
public:
    using OpenServerActPage::OpenServerActPage;

private:
    const char* bodyLayout() const override { return "recharge"; }
    void buildContent() override {
        model().setIconState(OpenServerActModel::RECHARGE_TAB, false);
        list_ = &body().place("rechargeList", ClaimList::create(claimOptions(kind())));
        progress_ = &body().place("progress", ui::newProgress({.size = {360, 22}}));
        // The bar stays empty until updateRechargeCount has an info to work from.
        progress_->setValue(0, 0);
        progress_->setPercentage(0);
        countDown_ = &body().place(
            "countDown", std::make_unique<CountDownLabel>(CountDownOptions{
                             .prefix = "活动倒计时：", .format = GameUtil::getFormatTimes, .endedText = "活动结束"}));
        body().setText("ratio", "(" + GameUtil::getPayRatioStr() + ")", ui::color::yellow);
        body().place("recharge", ui::newYellow1Button("立即充值", [] {
                         openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW);
                         closePanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW);
                     }));
        // The event redraws from the info stored last; before the first one, updateRechargeCount
        // returns without drawing.
        listen<EventType::M_UPDATE_RECHARGECOUNT>([this] { updateRechargeCount(); });
    }

    void showInfo(const OpenServerActInfo& info) override {
        // Kept because a recharge event has to redraw the line without a new info. Both info_ and
        // entries_ must be set before updateRechargeCount runs below, as it reads the two
        // together.
        info_ = info;
        // The list shows the model's sorted entries, not those of the info in their own order; if
        // the model has none, the list is empty.
        entries_ = model().getRechargeSortData(kind()).value_or(std::vector<OpenServerActEntry>{});
        const auto rows = model().getConfigByType(kind());
        std::vector<ClaimRow> claims;
        for (const auto& entry : entries_) {
            const auto row = std::ranges::find(rows, entry.id(), &OpenServerActRow::id);
            if (row == rows.end()) continue;
            claims.push_back({.id = entry.id(),
                              .title = descriptionOf(entry.id()),
                              .rewards = OpenServerActModel::rewardsOf(*row),
                              .state = ClaimCodes{}(entry.status()),
                              .threshold = entry.id()});
        }
        if (auto* list = list_.get()) list->show(std::move(claims));
        updateRechargeCount();
        if (auto* countDown = countDown_.get()) countDown->startUntil(info.end_time() - 1);
    }

    /// "再充值 N元, 即可获得 GIFT" and the bar towards the next step.
    void updateRechargeCount() {
        if (!info_ || !progress_) return;
        const std::vector<OpenServerActEntry> entries(info_->list().begin(), info_->list().end());
        const auto step = model().getCfgRewName(entries);
        // Without a next step the line and the bar keep what they last showed.
        if (!step) return;
        // Also true of an empty list, since none_of finds nothing unmet in it.
        const bool allReached =
            std::ranges::none_of(entries_, [](const auto& entry) { return entry.status() == CLAIM_UNMET; });
        // With a target of 1000 and 300 recharged, the line asks for the price of the missing 700
        // and the bar stands at 300 of 1000. Once no tier is unmet, the target itself counts as
        // recharged, which leaves 0 to pay and a full bar. The min below stops a total of 1200
        // from giving a negative remainder.
        const int64_t recharged = allReached ? step->target : info_->total_gold();
        const int64_t shown = std::min(recharged, step->target);
        const auto light = [](const std::string& text) { return HtmlUtil::font(text, "#fff1a8", 20); };
        body().setHtml("rechargeLine",
                       HtmlUtil::join({HtmlUtil::font("再充值 ", "#f7dba4", 20),
                                       light(RechargeController::getRmbByGold(step->target - shown)),
                                       HtmlUtil::font("元, 即可获得 ", "#f7dba4", 20), light(step->libao)}));
        progress_->setValue(shown, step->target);
    }

    std::optional<OpenServerActInfo> info_;
    std::vector<OpenServerActEntry> entries_;
    Handle<ClaimList> list_;
    Handle<ProgressBar> progress_;
    Handle<CountDownLabel> countDown_;
};

/// The first siege: the winner's reward, and the way to the siege while it has none.
class FirstSiegePage : public OpenServerActPage {
public:
    using OpenServerActPage::OpenServerActPage;

private:
    const char* bodyLayout() const override { return "siege"; }
    static constexpr int SHOWN_REWARDS = 5;
    // A status that this page treats like CLAIM_UNMET: the button leads to the siege instead of
    // claiming.
    static constexpr int NO_WINNER_YET = 3;

    void buildContent() override {
        auto& card = body().place("card", ui::newView("OpenServerActPage.siegeCard"));
        const auto rows = model().getConfigByType(kind());
        // front() on an empty vector is undefined, so a kind without config rows gets no reward
        // strip.
        if (!rows.empty())
            card.place("rewards",
                       ui::newRewardStrip(OpenServerActModel::rewardsOf(rows.front()), {.limit = SHOWN_REWARDS}));
        // This button has no handler yet; showInfo places a working one under the same name once
        // the status is known.
        card.place("button", ui::newGreen1Button("查看详情"));
        card_ = &card;
    }

    void showInfo(const OpenServerActInfo& info) override {
        auto* card = card_.get();
        if (!card || info.list().empty()) return;
        const int status = info.list(0).status();
        // While there is nothing to claim, the button opens the siege's panel. This must come
        // before the claim button below, which would offer a reward that nobody has won.
        if (status == CLAIM_UNMET || status == NO_WINNER_YET) {
            card->place("button", ui::opensPanel(ui::newGreen1Button("查看详情"), EventType::OPEN_CLOSE_DOMINATE_VIEW,
                                                 {.index = 1}));
            return;
        }
        const auto state = ClaimCodes{}(status);
        // The handler copies the kind and claims the fixed id 1. Only a claimable reward leaves
        // the button coloured; a claimed one turns grey and reads "已领取".
        auto& button = card->place("button", ui::newGreen1Button(state == ClaimState::Claimed ? "已领取" : "领取奖励",
                                                                 [type = kind()] { claim(type, 1); }));
        button.kind(ButtonKind::Claims).setGrey(state != ClaimState::Claimable);
    }

    Handle<BaseLayer> card_;
};

}  // namespace

std::unique_ptr<OpenServerActPage> newProgressTab(int64_t type) {
    switch (type) {
        case OpenServerActModel::ADVANCE: return std::make_unique<AdvancePage>(type);
        case OpenServerActModel::BOSS_KILL: return std::make_unique<BossKillPage>(type);
        case OpenServerActModel::RECHARGE: return std::make_unique<RechargePage>(type);
        // Every kind not named above gets the siege page, so a new progress activity needs a case
        // of its own.
        default: return std::make_unique<FirstSiegePage>(type);
    }
}
