/*
 * Draws the two group invitations. The first panel takes the model's last push, finds the gifts in
 * a table by the push's id and writes one line for each group. The second finds its group in
 * another table by the client's channel, and hides the main screen from its build until its exit.
 */
#include "features/welfare/addGroupGifts/AddGroupGiftsViews.h"

#include "base/Log.h"
#include "base/Text.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/welfare/addGroupGifts/AddGroupGiftsModel.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/state/DataGlobal.h"
#include "tables/qq_groups.h"
#include "tables/qq_groups2.h"
#include "ui/lists/TableView.h"

namespace {

constexpr int64_t UNKNOWN_REWARD_ITEM = 22800103;
constexpr int STRIP_ICONS = 5;
constexpr int HIDDEN_MAIN_UI = 3;

ItemList rewardOf(const gameconfig::qq_groupsRow& row) {
    ItemList items;
    for (const config::Item& entry : row.reward()) {
        const int64_t typeId = entry.typeid_ ? entry.typeid_ : UNKNOWN_REWARD_ITEM;
        items.push_back(GameUtil::tableItem(typeId, entry.num));
    }
    return items;
}

// `place` counts from 1. A full group 2 reads 官方QQ群2:513266980（已满）; one that opens soon shows 即将开启
// instead of its number.
Markup groupLine(int place, const moxproto::p_qq_group& group) {
    using HtmlUtil::colored;
    const auto status = group.status();
    Markup line = colored(HtmlUtil::format("官方QQ群{}:", place), ui::color::green) +
                  colored(status == AddGroupGiftsModel::OPEN_SOON ? "即将开启" : group.qq_group(), ui::color::green);
    // Any status but these two counts as full, also one that the enum does not name.
    if (status != AddGroupGiftsModel::NOT_FULL && status != AddGroupGiftsModel::OPEN_SOON)
        line += colored("（已满）", ui::color::red);
    return line;
}

}  // namespace

void AddGroupGiftsView::build() {
    setTitleLabel("#addGroupGifts/jqsl.png");
    setHtml("line1", "1.成功加群即送<font color='#23e342'>加群礼包</font>");
    setHtml("line2", "2.每月Q群发放<font color='#ebff0e'>群福利礼包</font>");
    setHtml("line3", "3.节日举办Q群专属活动，送出<font color='#ebff0e'>海量钻石</font>");
    const auto& info = AddGroupGiftsModel::getInstance().getQQGroupInfo();
    const auto row = gameconfig::qq_groups().find(info.id());
    // Without a gift row the panel keeps the three texts above and shows neither gifts nor groups.
    if (!row) return;
    place("rewards", ui::newRewardPreview({430, 90}, {.columns = STRIP_ICONS})).show(rewardOf(*row));
    if (info.list().empty()) return;
    auto& column = place("groups", ui::newColumn(8));
    for (int place = 1; place <= info.list_size(); ++place)
        column.addItem(ui::newHtmlLabel(groupLine(place, info.list(place - 1)), {.fontSize = 20}));
}

void AddGroupGiftsOtherView::build() {
    place("close", ui::newCustomButton("#addGroupGiftsAnother/close.png",
                                       [] { closePanel(EventType::OPEN_CLOSE_ADD_GROUP_GIFTS_OTHER_VIEW); }));
    const std::string& channel = dataGlobal().dsbSdkChannel;
    const auto row = gameconfig::qq_groups2().find(channel);
    // A missing row and a group of 0 mean the same, no group for this channel: the number stays
    // unset and the log says so.
    if (row && row->group() != 0) {
        setText("group", text::number(row->group()), ui::color::yellow);
    } else {
        gprint("渠道 {} 没有QQ群", channel);
    }
    // Read before the event below: afterwards the state would be 3 already, and `onExit` would
    // bring back the hidden screen.
    mainUIState_ = MainUIModel::getInstance().getMainUIState();
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({HIDDEN_MAIN_UI});
}

void AddGroupGiftsOtherView::onExit() {
    // Empty until `build` has run; then there is no state to bring back.
    if (mainUIState_) dispatchEvent<EventType::CHANGE_MAINUI_STATE>({*mainUIState_});
    BaseLayer::onExit();
}
