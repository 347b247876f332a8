/*
 * Draws the knock-out bracket page and swaps one child, "content", between the bracket view and
 * the rankings. The page listens for bracket replies and remembers whether the latest held a fifth
 * round, which decides the map that the enter button asks for. The bracket view fills its boxes
 * with starting texts, then requests the bracket, and the reply's names are written over the same
 * labels. Columns, boxes and positions count from 1, so arrays are read at one less.
 */
#include "features/crossEvents/championship/CrossConflictView.h"

#include <array>

#include "config/InstanceMaps.h"
#include "features/crossEvents/championship/CrossConflictEvents.h"
#include "features/crossEvents/championship/CrossConflictModel.h"
#include "features/crossEvents/championship/CrossConflictRankView.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "proto/cross_familylol.send.h"
#include "tables/cross_familylol.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/RedPoint.h"

namespace {

constexpr int64_t CONFLICT_RULES = 138;
constexpr int CROSS_CONFLICT_VIEW_COLUMNS = 5;
constexpr const char* CONFLICT_STAGE_NAMES[CROSS_CONFLICT_VIEW_COLUMNS] = {"1/16决赛", "1/8决赛", "1/4决赛", "半决赛",
                                                                           "冠军"};
// Each column has half the boxes of the one before and two lines a box, giving 32, 16, 8, 4 and 2
// labels. The order must match the stage names and the reply's round_1 to round_5.
constexpr int BOXES[CROSS_CONFLICT_VIEW_COLUMNS] = {16, 8, 4, 2, 1};
constexpr const char* EMPTY_PLACE = "空缺";
constexpr const char* CROSS_CONFLICT_VIEW_RANK_ATLAS = "allPlist/crossConflictRank.plist";
constexpr float LINE_GAP = 8;
constexpr int LINE_FONT = 13;
constexpr float LINE_WIDTH = 78;

// The result refers into the reply and must not outlive it; position runs from 1 to roundSize of
// the same column.
const std::string& roundOf(const moxproto::m_cross_familylol_fight_toc& reply, int column, int position) {
    const auto& lists =
        std::array{&reply.round_1(), &reply.round_2(), &reply.round_3(), &reply.round_4(), &reply.round_5()};
    return lists.at(column - 1)->at(position - 1);
}

int roundSize(const moxproto::m_cross_familylol_fight_toc& reply, int column) {
    const int sizes[] = {reply.round_1_size(), reply.round_2_size(), reply.round_3_size(), reply.round_4_size(),
                         reply.round_5_size()};
    return sizes[column - 1];
}

/// The starting text of a line: the column's stage above, "空缺" below.
std::string startingText(int column, int position) {
    return position % 2 == 0 ? CONFLICT_STAGE_NAMES[column - 1] : EMPTY_PLACE;
}

/// Where the middle of a box stands. The first half of a column's boxes runs down the left side of the bracket, the
/// other half down the right, so that the columns close in on the champion in the middle.
Vec2 boxPlace(Size area, int column, int box) {
    // Nine equal strips: four columns a side and the champion's between. In an area of 900 by 400,
    // step is 100; column 2, box 6 has perSide 4, so it is row 2 on the right, at x = 900 - 150 =
    // 750 and y = 400 - 150 = 250.
    const float step = area.width / (2 * CROSS_CONFLICT_VIEW_COLUMNS - 1);
    // The single box has to return here: its perSide would be 0, and rowHeight divides by that.
    if (column == CROSS_CONFLICT_VIEW_COLUMNS) return {area.width / 2, area.height / 2};
    const int perSide = BOXES[column - 1] / 2;
    const bool right = box > perSide;
    const int row = right ? box - perSide : box;
    const float x = right ? area.width - step * (column - 0.5f) : step * (column - 0.5f);
    const float rowHeight = area.height / perSide;
    return {x, area.height - rowHeight * (row - 0.5f)};
}

std::string boxPicture(int column) {
    return column <= 3   ? "#crossConflict/box1.png"
           : column == 4 ? "#crossConflict/box2.png"
                         : "#crossConflict/box3.png";
}

/// The main view: the fixed schedule, the three buttons, the help and the bracket.
class ConflictEnterView : public BaseLayer {
public:
    ConflictEnterView(CrossConflictView& page, bool isround5)
        : BaseLayer({.layout = "CrossConflictView.main"}), page_(page), isround5_(isround5) {}

    void fill(const moxproto::m_cross_familylol_fight_toc& reply) {
        for (int column = 1; column <= CROSS_CONFLICT_VIEW_COLUMNS; ++column) {
            auto& labels = lines_[column - 1];
            // Bounded by both the names sent and the labels built. Lines past the last name keep
            // the text they show, while an empty name brings back the starting text.
            const int reached = std::min<int>(roundSize(reply, column), std::ssize(labels));
            for (int position = 1; position <= reached; ++position) {
                const std::string& text = roundOf(reply, column, position);
                setLine(*labels[position - 1], text.empty() ? startingText(column, position) : text);
            }
        }
    }

    void setRound5(bool isround5) { isround5_ = isround5; }

protected:
    void build() override {
        setText("signTime", "报名时间：周一21:00-周四22:00", ui::color::green);
        setText("fightTime", "比赛时间：周五周六20:00-22:30", ui::color::green);
        place("apply", ui::newYellow1Button("报名参赛", send::m_cross_familylol_apply_tos));
        place("enter", ui::newGreen1Button("进入战场", [this] { enter(); }));
        // The handler holds the page, not this view, because the tap puts the rankings in this
        // view's place.
        auto& ranks = place("ranks", ui::newBlueButton("排名奖励", [page = &page_] { page->showRankView(); }));
        ui::setRedPoint(ranks, CrossConflictModel::getInstance().hasReward(), "N");
        place("help", ui::newHelpButton(CONFLICT_RULES));
        buildBracket();
        send::m_cross_familylol_fight_tos();
    }

private:
    void enter() const {
        const auto row = gameconfig::cross_familylol().find(1);
        const int64_t battleMap = row ? row->mapid() : CROSS_CONFLICT_MAP_ID;
        KuafuController::m_cross_server_enter_tos(isround5_ ? CROSS_CONFLICT_FINAL_MAP_ID : battleMap);
    }

    void buildBracket() {
        Node& bracket = place("bracket", ui::newNode());
        for (int column = 1; column <= CROSS_CONFLICT_VIEW_COLUMNS; ++column) {
            for (int box = 1; box <= BOXES[column - 1]; ++box) {
                const Vec2 middle = boxPlace(bracket.getContentSize(), column, box);
                ui::addChild(bracket, ui::newSpr(boxPicture(column)), middle);
                // The lower line first, then the upper one, as the server counts them.
                addLine(bracket, column, middle - Vec2(0, LINE_GAP));
                addLine(bracket, column, middle + Vec2(0, LINE_GAP));
            }
        }
    }

    void addLine(Node& bracket, int column, Vec2 at) {
        auto& labels = lines_[column - 1];
        // A label's index in the list gives its position: box 3 of a column gets 5 for its lower
        // line and 6 for its upper, and fill relies on that order.
        const int position = static_cast<int>(labels.size()) + 1;
        auto& label = ui::addChild(bracket, ui::newLabel("", LINE_FONT, ui::color::white), at);
        setLine(label, startingText(column, position));
        labels.push_back(&label);
    }

    static void setLine(Label& label, const std::string& text) {
        label.setString(text);
        ui::shrinkToFit(label, LINE_WIDTH);
    }

    CrossConflictView& page_;
    bool isround5_;
    /// Its own labels, which it never replaces.
    std::array<std::vector<Label*>, CROSS_CONFLICT_VIEW_COLUMNS> lines_;
};

}  // namespace

void CrossConflictView::build() {
    // Registered before the first view is placed, since building that view sends the request
    // answered here. While the rankings are shown, no bracket view is found and only isround5_ is
    // updated, for the next one to start with.
    listen<EventType::UPDATE_CROSSCONFILCT_VIEW>([this](const moxproto::m_cross_familylol_fight_toc& reply) {
        isround5_ = reply.round_5_size() > 0;
        if (auto* main = find<ConflictEnterView>("content")) {
            main->setRound5(isround5_);
            main->fill(reply);
        }
    });
    showEnterView();
}

void CrossConflictView::showEnterView() {
    place("content", std::make_unique<ConflictEnterView>(*this, isround5_));
}

void CrossConflictView::showRankView() {
    // If the atlas can't be added, the current view simply stays.
    if (!ui::addPlist(CROSS_CONFLICT_VIEW_RANK_ATLAS)) return;
    auto& ranks = place("content", std::make_unique<CrossConflictRankView>(*this));
    ui::usePlist(ranks, CROSS_CONFLICT_VIEW_RANK_ATLAS);
    ui::removePlist(CROSS_CONFLICT_VIEW_RANK_ATLAS);
}
