/*
 * Builds the celebration panel from the tab list held by the model, with one page for each menu
 * entry. A page picks its content by type, starts listening and then asks the server for its
 * record. Records come back through an event shared by all tabs, so a page takes only those of its
 * own type, restarts its countdown and passes the record on to the content. Badges follow the
 * model's reward notice apart from this.
 */
#include "features/events/celebration/CelebrationView.h"

#include <functional>
#include <map>

#include "base/Text.h"
#include "features/events/celebration/CelebrationController.h"
#include "features/events/celebration/CelebrationGiftTabs.h"
#include "features/events/celebration/CelebrationModel.h"
#include "features/events/celebration/CelebrationRankTabs.h"
#include "features/events/celebration/CelebrationRowTabs.h"
#include "game/util/CelebrationRecords.h"
#include "proto/festival_activity.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/Deadline.h"
#include "ui/basics/Nodes.h"
#include "ui/text/MultiLabel.h"

namespace {

CelebrationModel& celebrationViewModel() {
    return CelebrationModel::getInstance();
}

// Gives a new content for the type, or null for a type not in the table. The page then still shows
// its picture, time and rules, so a new type from the server does no harm beyond an empty middle.
std::unique_ptr<CelebrationTab> celebrationViewNewContent(int64_t type) {
    using Make = std::function<std::unique_ptr<CelebrationTab>()>;
    static const std::map<int64_t, Make> contents{
        {CelebrationType::CELEBRATION_TYPE_BOSS_HUNT, [] { return std::make_unique<CelebrationBossHuntTab>(); }},
        {CelebrationType::CELEBRATION_TYPE_CUMULATIVE_RECHARGE,
         [] { return std::make_unique<CelebrationRechargeRowsTab>(); }},
        {CelebrationType::CELEBRATION_TYPE_TREASURE_HUNT,
         [] { return std::make_unique<CelebrationTreasureHuntTab>(); }},
        {CelebrationType::CELEBRATION_TYPE_RANDOM_BOSS, [] { return std::make_unique<CelebrationRandomBossTab>(); }},
        {CelebrationType::CELEBRATION_TYPE_TREASURE_GIFTS,
         [] { return std::make_unique<CelebrationTreasureRowsTab>(); }},
        {CelebrationType::CELEBRATION_TYPE_LOGIN_GIFT, [] { return std::make_unique<CelebrationLoginGiftTab>(); }},
        {CelebrationType::CELEBRATION_TYPE_RECHARGE_REBATE, [] { return std::make_unique<CelebrationRebateTab>(); }},
        {CelebrationType::CELEBRATION_TYPE_RECHARGE_GIVEAWAY,
         [] { return std::make_unique<CelebrationGiveawayTab>(); }},
        {CelebrationType::CELEBRATION_TYPE_CONSUMPTION_RANK,
         [] { return std::make_unique<CelebrationConsumeRankTab>(); }},
        {CelebrationType::CELEBRATION_TYPE_ADVANCE_DISCOUNT, [] { return std::make_unique<CelebrationAdvanceTab>(); }},
        {CelebrationType::CELEBRATION_TYPE_CONSUMPTION_GIFTS,
         [] { return std::make_unique<CelebrationConsumeRowsTab>(); }},
    };
    const auto found = contents.find(type);
    return found == contents.end() ? nullptr : found->second();
}

/// " 3 ": a figure of the time left, with a blank on each side.
std::string spaced(int64_t number) {
    return " " + text::number(number) + " ";
}

/// A tab's page: its picture, the time left, its rules and the content of its type.
class CelebrationPage : public BaseLayer {
public:
    explicit CelebrationPage(CelebrationMenu menu) : menu_(std::move(menu)) {}

protected:
    // The listener is set before the request at the end, so that no answer can come before someone
    // hears it.
    void build() override {
        // Without a picture for this type, the banner of the layout stays as it is.
        if (const auto banner = ui::ownPicture("#celebration/", fmt::format("bg_{}", menu_.type)))
            setPicture("banner", *banner);
        timeLeft_ = place("timeLeft", ui::newMultiLabel({{"剩余", ui::color::red},
                                                         {"0", ui::color::green},
                                                         {"天", ui::color::red},
                                                         {"0", ui::color::green},
                                                         {"时", ui::color::red},
                                                         {"0", ui::color::green},
                                                         {"分", ui::color::red}},
                                                        {.fontSize = 20}));
        // The rules are the server's own rich text.
        setHtml("rules", HtmlUtil::font(HtmlUtil::fromServer(menu_.rule), "#f7dba4", 20));
        if (auto content = celebrationViewNewContent(menu_.type)) content_ = place("content", std::move(content));
        // The festival check-in raises the same event with its own records, which are not this panel's.
        listen<EventType::INIT_CELEBRATION_DATA>([this](const std::vector<CelebrationRecord>& records) {
            for (const auto& record : records)
                if (const auto* tab = std::get_if<const moxproto::m_festival_activity_info_toc*>(&record)) take(**tab);
        });
        CelebrationController::m_festival_activity_info_tos(menu_.type);
    }

private:
    // The countdown is set before the content is asked for, so it also runs on a page without
    // content.
    void take(const moxproto::m_festival_activity_info_toc& record) {
        if (record.type() != menu_.type) return;
        countDown(record.time());
        if (content_) content_->takeRecord(record);
    }

    /// Days, hours and minutes, counted from a second less than the record says.
    void countDown(int64_t seconds) {
        // Stopped before the early return, or an older count would go on writing over the zeros.
        leftTime_.stop();
        if (seconds <= 1) return showLeft(0);
        // Counts to a moment of server time, not down from a number. A record of 61 seconds ends
        // 60 seconds from now and starts at 1 minute.
        leftTime_.until(gameGlobal().serverTime + seconds - 1,
                        {.onSecond = [this](int64_t left) { showLeft(left); }, .onEnd = [this] { showLeft(0); }});
    }

    // Seconds left over are dropped: 200000 gives 2 days, 7 hours and 33 minutes. The label's
    // parts count from 1, so the figures are parts 2, 4 and 6, and a change to the parts in build
    // must be matched here.
    void showLeft(int64_t left) {
        constexpr int64_t DAY = 86400, HOUR = 3600, MINUTE = 60;
        // The count may outlast the label while the page is being taken down.
        if (!timeLeft_) return;
        timeLeft_->setString(spaced(left / DAY), 2);
        timeLeft_->setString(spaced(left % DAY / HOUR), 4);
        timeLeft_->setString(spaced(left % HOUR / MINUTE), 6);
    }

    CelebrationMenu menu_;
    Handle<MultiLabel> timeLeft_;
    // Null when the type has no content.
    Handle<CelebrationTab> content_;
    // Declared last and so destroyed first, before the handles its callbacks use.
    Deadline leftTime_;
};

// The menu is copied into each page maker and the type into each badge, because both are called
// long after the loop ends. The badge asks the model on each call and so shows the current notice.
std::vector<Tab> celebrationViewMenuTabs() {
    std::vector<Tab> tabs;
    for (const CelebrationMenu& menu : celebrationViewModel().getCelebrationTabData())
        tabs.push_back({.label = menu.title,
                        .page = [menu] { return std::make_unique<CelebrationPage>(menu); },
                        .badge = [type = menu.type] { return celebrationViewModel().hasRewardIn(type); }});
    return tabs;
}

}  // namespace

// The tabs are read from the model here, so the tab list must have arrived before the panel is
// made.
CelebrationView::CelebrationView(const OpenCloseRequest& request)
    : EventHall({.title = "庆 典 活 动",
                 .tabs = celebrationViewMenuTabs(),
                 .index = request.index,
                 .badgeText = "N",
                 .isOn = &CelebrationModel::isHaveCeleBrationActivity}) {}

// A changed notice only refreshes the badges; the pages stay as they are.
void CelebrationView::build() {
    EventHall::build();
    watch(celebrationViewModel().rewardNoticeChanged, [this] { refreshBadges(); });
}

void celebration::recharge() {
    openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW);
    closePanel();
}

// The leading colons are needed: inside this namespace the plain name finds this function, which
// takes no argument, and hides the global one.
void celebration::closePanel() {
    ::closePanel(EventType::OPEN_CLOSE_CELEBRATION_VIEW);
}
