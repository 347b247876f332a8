/*
 * Builds the tabs of the opening activities whose tiers the server tracks one by one, and picks
 * the page for an activity type. Each page pairs the rows of the activity table with the entries
 * of the server's info and turns them into claim rows for a shared list. One page matches them by
 * id and has a special card for an activity with a single tier; the other matches them by
 * position. Content is built first, without server data, and filled in again at each info.
 */
#include <fmt/format.h>

#include "base/Text.h"
#include "features/serverEvents/openServerAct/OpenServerActTabs.h"
#include "game/util/Names.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/Dispatcher.h"
#include "ui/notices/GuideTip.h"
#include "ui/text/Labels.h"

namespace {

/// Shown bound in a single reward, whatever its cell says.
constexpr int64_t ALWAYS_BOUND_ITEM = 20000401;
constexpr int SINGLE_REWARD_COLUMNS = 5;

// The background is a full picture name, while the caption is only a prefix that showSingle
// completes with the tier's value.
struct SingleLook {
    const char* background;
    const char* captionPrefix;
};

// The prefixes differ in their ending: for the value 80, the default gives "lvTips_80", while the
// rebirth contest gives "zsTips80" without an underscore.
SingleLook singleLookOf(int64_t type) {
    switch (type) {
        case OpenServerActModel::REBIRTH_CONTEST: return {"bottomBg_4", "zsTips"};
        case OpenServerActModel::REBIRTH_WELFARE: return {"bottomBg_35", "zsTips1_"};
        default: return {"bottomBg_35", "lvTips_"};
    }
}

/// The second field of a condition such as "level|80".
std::string tierValueOf(const OpenServerActRow& row) {
    // A condition without a "|" yields an empty value, and the texts and picture names built from
    // it then lack that part.
    const auto parts = text::split(row.condition().asText(), "|");
    return parts.size() > 1 ? parts[1] : "";
}

// The level rush reads its value as a level whatever the first field says; other types go by that
// field. "level|80" becomes "80级", and "grade|3" becomes the name for 3, with 0 used when the
// value is no number. Any other condition gives an empty text.
std::string tierTextOf(const OpenServerActRow& row, int64_t type) {
    const auto parts = text::split(row.condition().asText(), "|");
    const std::string value = tierValueOf(row);
    if (type == OpenServerActModel::LEVEL_RUSH || (!parts.empty() && parts[0] == "level")) return value + "级";
    if (!parts.empty() && parts[0] == "grade") return GameUtil::getFlyRaiseName(text::toInt(value).value_or(0));
    return "";
}

// A negative count from the server is shown as 0.
Markup copiesLeft(int64_t remain) {
    return HtmlUtil::join(
        {"奖励剩余: ", HtmlUtil::colored(text::number(std::max<int64_t>(remain, 0)), ui::color::yellow), "份"});
}

// The result points into the given vector, so it holds only until that vector changes; null means
// the server sent no entry with this id.
const OpenServerActEntry* entryWithId(const std::vector<OpenServerActEntry>& entries, int64_t id) {
    const auto found = std::ranges::find(entries, id, &OpenServerActEntry::id);
    return found == entries.end() ? nullptr : &*found;
}

/// Tiers that only so many players can claim, first come first served: the level rush and the rebirth contests.
class ContestPage : public OpenServerActPage {
public:
    using OpenServerActPage::OpenServerActPage;

private:
    const char* bodyLayout() const override { return "contest"; }
    // The number of rows settles the look for the page's whole life: one row draws the card at
    // once, before any info, and creates no list. showInfo makes the same test and must stay in
    // step with it.
    void buildContent() override {
        rows_ = model().getConfigByType(kind());
        if (rows_.size() == 1) return showSingle(nullptr);
        list_ = &body().place("list", ClaimList::create(claimOptions(kind())));
    }

    // Rows are shown in the order of the server's entries as they are handed to the list. An entry
    // without a table row is skipped, and a row without an entry does not appear.
    void showInfo(const OpenServerActInfo& info) override {
        entries_.assign(info.list().begin(), info.list().end());
        if (rows_.size() == 1) return showSingle(entryWithId(entries_, rows_.front().id()));
        std::vector<ClaimRow> claims;
        for (const auto& entry : entries_) {
            const auto row = std::ranges::find(rows_, entry.id(), &OpenServerActRow::id);
            if (row == rows_.end()) continue;
            claims.push_back({.id = row->id(),
                              .title = HtmlUtil::join({HtmlUtil::colored(tierTextOf(*row, kind()), ui::color::orange),
                                                       "    ", copiesLeft(entry.remain_num())}),
                              .rewards = OpenServerActModel::rewardsOf(*row),
                              .state = ClaimCodes{}(entry.status()),
                              .threshold = row->serial()});
        }
        // The handle is checked because the list may not exist when the info arrives.
        if (auto* list = list_.get()) list->show(std::move(claims));
    }

    /// One tier alone: its own picture, all its rewards, and a button that leads on while it is not reached.
    void showSingle(const OpenServerActEntry* entry) {
        // Needs at least one row; both callers have checked that there is exactly one.
        const auto& row = rows_.front();
        const SingleLook look = singleLookOf(kind());
        auto& card = body().place("single", ui::newView("OpenServerActPage.singleCard"));
        card.setPicture("background", fmt::format("#openServerAct/{}.png", look.background));
        card.setPicture("caption", fmt::format("#openServerAct/{}{}.png", look.captionPrefix, tierValueOf(row)));
        ItemList rewards = OpenServerActModel::rewardsOf(row);
        for (auto& item : rewards)
            if (item.typeid_ == ALWAYS_BOUND_ITEM) item.bind = true;
        card.place("rewards", ui::newRewardStrip(rewards, {.columns = SINGLE_REWARD_COLUMNS}));
        // Only the level rush shows how many copies are left on its card; until the server's entry
        // is there, the number is 0.
        if (kind() == OpenServerActModel::LEVEL_RUSH) {
            card.place("copies", ui::newLabelAtlas(text::number(std::max<int64_t>(entry ? entry->remain_num() : 0, 0)),
                                                   {"number/chongji_num.png"}));
        }
        card.place("button", singleButton(entry));
    }

    // A rebirth tier that is not reached gets a button to the realm panel; every other case gets
    // the claim button, lit only when the tier is claimable. A null entry counts as unmet, so a
    // level rush without info shows a grey claim button.
    std::unique_ptr<Node> singleButton(const OpenServerActEntry* entry) const {
        const bool rebirth = kind() != OpenServerActModel::LEVEL_RUSH;
        const int64_t id = rows_.front().id();
        const int status = entry ? entry->status() : CLAIM_UNMET;
        if (rebirth && status == CLAIM_UNMET) {
            // Before the server's entry is known, the button is already drawn but a tap does
            // nothing; the next showInfo builds one that opens the panel.
            auto go = ui::newGreen1Button("前往转生", [known = entry != nullptr] {
                if (known) openPanel(EventType::OPEN_CLOSE_REALM_VIEW);
            });
            go->leadsToAView();
            return go;
        }
        // The type and the id are copied into the handler, so it does not reach back into the page
        // or its rows.
        auto button = ui::newGreen1Button("领取奖励", [type = kind(), id] { claim(type, id); });
        const bool claimable = entry && status == CLAIM_CLAIMABLE;
        button->setGrey(!claimable);
        if (claimable) ui::pointAtClaim(*button);
        return button;
    }

    // Filled once in buildContent and only read afterwards.
    std::vector<OpenServerActRow> rows_;
    // A copy of the last info's list, so that the pointer from entryWithId stays valid while the
    // card is built.
    std::vector<OpenServerActEntry> entries_;
    // Stays empty when the activity has a single tier.
    Handle<ClaimList> list_;
};

/// Rows paired with the server's entries by position, without a hint: the royal privileges and the login days.
class PairedPage : public OpenServerActPage {
public:
    using OpenServerActPage::OpenServerActPage;

private:
    const char* bodyLayout() const override { return "contest"; }
    // Sorting is switched off so that the rows are handed over and kept in the order of the table.
    void buildContent() override {
        auto options = claimOptions(kind());
        options.guide = false;
        options.sorted = false;
        list_ = &body().place("list", ClaimList::create(options));
    }

    // Login days have no limited copies, so their title is only the day count: a condition of 3
    // gives "登录3天". The privileges show the row's name and the copies left.
    Markup titleOf(const OpenServerActRow& row, const OpenServerActEntry& entry) const {
        if (kind() == OpenServerActModel::LOGIN)
            return HtmlUtil::colored(fmt::format("登录{}天", row.condition().asText()), ui::color::orange);
        return HtmlUtil::join(
            {HtmlUtil::colored(row.name(), ui::color::orange), "    ", copiesLeft(entry.remain_num())});
    }

    void showInfo(const OpenServerActInfo& info) override {
        const auto rows = model().getConfigByType(kind());
        std::vector<ClaimRow> claims;
        // Stops at the shorter side: 7 rows and 5 entries give 5 claims. The ids are not compared,
        // so the server must send its entries in the order of the table rows.
        for (size_t p = 0; p < rows.size() && p < static_cast<size_t>(info.list_size()); ++p) {
            const auto& entry = info.list(static_cast<int>(p));
            claims.push_back({.id = rows[p].id(),
                              .title = titleOf(rows[p], entry),
                              .rewards = OpenServerActModel::rewardsOf(rows[p]),
                              .state = ClaimCodes{}(entry.status())});
        }
        if (auto* list = list_.get()) list->show(std::move(claims));
    }

    Handle<ClaimList> list_;
};

}  // namespace

// Every type not named here gets the contest page, so a new activity paired by position must be
// added to the cases.
std::unique_ptr<OpenServerActPage> newContestTab(int64_t type) {
    switch (type) {
        case OpenServerActModel::ROYAL_PRIVILEGE:
        case OpenServerActModel::LOGIN: return std::make_unique<PairedPage>(type);
        default: return std::make_unique<ContestPage>(type);
    }
}
