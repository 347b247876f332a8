/*
 * Turns entries of the guild's history into coloured lines and shows them page by page. lineOf
 * sets the time before the words that wordsOf chooses by the entry's type, with the entry's
 * numbers read through arg. An arrow calls turn, which moves the page number at once and asks the
 * server for that page; the old lines stay until updateFamilyNote replaces them. The page number
 * is kept here, while the number of pages comes from the latest reply.
 */
#include "features/guild/familyNote/FamilyNoteView.h"

#include "base/Text.h"
#include "config/codes/FamilyNoteKinds.h"
#include "config/codes/GuildTitles.h"
#include "features/guild/FamilyEvents.h"
#include "game/util/Names.h"
#include "proto/family.pb.h"
#include "runtime/util/Dates.h"
#include "runtime/util/StringUtil.h"
#include "tables/family_hongbao.h"
#include "ui/basics/Stack.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/ScrollView.h"

namespace {

// The font size goes into both the markup of a line and the label that shows it, so the two agree.
constexpr int FONT_SIZE = 20, LINE_WIDTH = 900;
// DISMISSAL is matched against the second argument of an appointment and DIAMONDS against the
// first of a donation. Other values there read as an appointment and as 元宝.
constexpr int64_t DISMISSAL = 5, DIAMONDS = 1;

/// `args` n, counted from 1; 0 when the entry has fewer.
int64_t arg(const FamilyLogEntry& entry, int n) {
    // Checking n first keeps a short entry from being read past its end: with two arguments, n = 3
    // gives 0.
    return n >= 1 && n <= entry.args_size() ? entry.args(n - 1) : 0;
}

/// The post that an entry names; nothing for a value that is none of them.
std::string postOf(int64_t title, bool withElders) {
    // Callers pass false for the member who acted, so that only a leader or deputy is named, and
    // true for the post that was given. An empty result leaves a sentence that still reads:
    // 甲被踢出帮派.
    switch (title) {
        case FAMILY_TITLE_LEADER: return "帮主";
        case FAMILY_TITLE_DEPUTY: return "副帮主";
        case FAMILY_TITLE_ELDER: return withElders ? "长老 " : "";
        case FAMILY_TITLE_ELITE: return withElders ? "精英" : "";
        default: return "";
    }
}

std::string itemOf(const FamilyLogEntry& entry) {
    // The mark of a suit goes inside the outer brackets, as in 【【神】回春丹】.
    const std::string named = GameUtil::getNameWithRonglian(GameUtil::getItemName(arg(entry, 1)), entry.ronglian());
    return "【" + std::string(entry.is_suit() ? "【神】" : "") + named + "】";
}

/// "03-07  09:05  ": month, day, hour and minute of two digits.
std::string timeOf(int64_t time) {
    // The first part is left out and the next four are used. Fewer than five parts give no time at
    // all, which keeps the indexes below in range.
    const auto parts = StringUtil::skrip_string_split(GameUtil::secondFormatTime2(time), ":");
    if (parts.size() < 5) return "";
    return parts[1] + "-" + parts[2] + "  " + parts[3] + ":" + parts[4] + "  ";
}

// The sentence of an entry in runs of two colours, green mostly for names and amounts and white
// for the words between. A kind without a case gives no runs, so its line holds the time only.
std::vector<HtmlUtil::Run> wordsOf(const FamilyLogEntry& entry) {
    const Color green = ui::color::green, white = ui::color::white;
    const std::string& name = entry.role_name();
    const auto number = [&](int n) { return HtmlUtil::Run{text::number(arg(entry, n)), green}; };
    switch (entry.type()) {
        case FAMILY_NOTE_JOINED: return {{name, green}, {"加入了帮派，帮派实力更加强大，真是可喜可贺！", white}};
        case FAMILY_NOTE_LEFT: return {{name, green}, {"离开了帮派，真是可惜！ ", white}};
        case FAMILY_NOTE_EXPELLED:
            return {
                {name, green}, {"被", white}, {postOf(arg(entry, 1), false), green}, {"踢出帮派，真是可惜！", white}};
        // Argument 2 is the new post and argument 3 the post of the one who acted. So 0, 3, 1
        // reads as 被帮主任命为长老, and 0, 5, 2 as 被副帮主解除职务.
        case FAMILY_NOTE_APPOINTED: {
            std::vector<HtmlUtil::Run> runs{{name, green}, {"被", white}, {postOf(arg(entry, 3), false), green}};
            if (arg(entry, 2) == DISMISSAL) {
                runs.push_back({"解除职务！", white});
            } else {
                runs.push_back({"任命为", white});
                runs.push_back({postOf(arg(entry, 2), true), white});
            }
            return runs;
        }
        // The arguments are the currency, the amount given, the contribution earned and the funds
        // added: 1, 10, 20, 200 is 10 diamonds for 20 points and 200 of funds.
        case FAMILY_NOTE_DONATED:
            return {{name, green}, {"捐献", white},
                    number(2),     {arg(entry, 1) == DIAMONDS ? "钻石，获得" : "元宝，获得", white},
                    number(3),     {"点帮派贡献，帮派资金增加", white},
                    number(4)};
        case FAMILY_NOTE_ITEM_DONATED: return {{name, green}, {"捐献了物品", white}, {itemOf(entry), green}};
        case FAMILY_NOTE_ITEM_EXCHANGED:
            return {{name, green}, {"在帮派仓库，兑换了物品", white}, {itemOf(entry), green}};
        case FAMILY_NOTE_ITEM_DESTROYED: return {{name, green}, {"销毁了物品", white}, {itemOf(entry), green}};
        case FAMILY_NOTE_CONTRIBUTION_EXCHANGED:
            return {{name, green}, {"用", white}, number(1), {"贡献度兑换了", white}, number(2), {"元宝", white}};
        case FAMILY_NOTE_SHOP_BOUGHT:
            return {{name, green},
                    {"在帮派商店，购买了一个", white},
                    {"【" + GameUtil::getItemName(arg(entry, 1)) + "】", green}};
        // The argument is a row of the red packet table, and the price comes from that row;
        // without the row the number is left out. For a packet taken, below, the argument is the
        // amount itself.
        case FAMILY_NOTE_RED_PACKET_SENT: {
            const auto packet = gameconfig::family_hongbao().find(arg(entry, 1));
            return {{name, green},
                    {"发放一组红包，价值", white},
                    {(packet ? text::number(packet->gold()) : std::string()) + "钻石", green}};
        }
        case FAMILY_NOTE_RED_PACKET_TAKEN:
            return {{name, green}, {"抢到一个红包，价值", white}, {text::number(arg(entry, 1)) + "钻石", green}};
        default: return {};
    }
}

}  // namespace

Markup FamilyNoteView::lineOf(const FamilyLogEntry& entry) {
    std::vector<HtmlUtil::Run> runs{{timeOf(entry.time()), ui::color::white}};
    // The vector that wordsOf returns lives until the loop ends, so its runs can be moved out of
    // it.
    for (auto& run : wordsOf(entry)) runs.push_back(std::move(run));
    return HtmlUtil::fontTable(runs, FONT_SIZE);
}

// Asks for no page itself: the label starts at 1/1 over an empty column, and lines come with the
// first reply.
void FamilyNoteView::build() {
    place("previous", ui::newArrow2Button(180, [this] { turn(-1); }));
    place("next", ui::newArrow2Button(0, [this] { turn(1); }));
    place("lines", ui::newScrollview()).setContent(ui::newColumn(6));
    showPage();
}

// A step past either end stops there without a request, so the server is asked only for pages from
// 1 to the last known one.
void FamilyNoteView::turn(int by) {
    const int wanted = page_ + by;
    if (wanted > pages_) {
        page_ = pages_;
        return;
    }
    if (wanted < 1) {
        page_ = 1;
        return;
    }
    // The number moves before the reply comes, so quick taps add up: two taps on 1/3 ask for page
    // 2 and then page 3.
    page_ = wanted;
    showPage();
    dispatchEvent<EventType::REQUEST_FAMILY_NOTE>({page_});
}

void FamilyNoteView::showPage() {
    setText("page", text::number(page_) + "/" + text::number(pages_));
}

void FamilyNoteView::updateFamilyNote(const moxproto::m_family_note_toc& reply) {
    // An empty log may report 0 pages; with at least 1, the first page stays valid for turn.
    pages_ = std::max(1, reply.total_page());
    showPage();
    auto& lines = get<ScrollView>("lines");
    // A new column takes the place of the old one, so no line of the former page is left, and a
    // reply without entries clears the list.
    auto column = ui::newColumn(6);
    for (const auto& entry : reply.logs())
        column->addItem(ui::newHtmlLabel(lineOf(entry), {.width = LINE_WIDTH, .fontSize = FONT_SIZE}));
    lines.setContent(std::move(column));
}
