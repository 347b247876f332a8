/*
 * Builds the two dialogs of team-boss rooms, one to create a room and one to enter a password.
 * Neither talks to the server itself: confirming gathers the inputs into an event that others
 * handle. Both share the number box, which checks its text when the return key ends the typing,
 * and the line that names the instance.
 */
#include "features/bosses/teamBoss/TeamBossDialogs.h"

#include <charconv>

#include "features/bosses/BossEvents.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "proto/team_boss.pb.h"
#include "runtime/events/Dispatcher.h"
#include "tables/teamBoss.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditBox.h"
#include "ui/notices/Tips.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int TEAM_BOSS_DIALOGS_IN_TEAM = 1;
constexpr Size DIALOG{485, 308};
/// Wide enough for the power line, box and words after it.
constexpr Size CREATE_DIALOG{505, 308};
constexpr Size BOX{190, 40};

// The whole text has to be a number: "1000" and "2.5" pass, while "12a" fails because parsing
// stops before its end. Empty text fails too, so the return key on an empty box also brings the
// tip.
std::optional<double> numberIn(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// A box for a number, its text and its hint in `color`: ended with the return key on anything else, it says so and is
/// emptied.
std::unique_ptr<EditBox> numberBox(std::string text, std::string hint, Color color) {
    // The box owns its handler, so the handler never outlives the box it empties.
    auto self = std::make_shared<EditBox*>(nullptr);
    // The handler is passed in before the box exists, so it holds a shared slot that is filled
    // with the box's address right after creation.
    auto box = ui::newEditBox({.size = BOX,
                               .text = std::move(text),
                               .placeholder = std::move(hint),
                               .color = color,
                               .placeholderColor = color,
                               .onReturn = [self](const std::string& typed) {
                                   if (numberIn(typed)) return;
                                   ui::showTip("请输入数字！");
                                   (*self)->setString("");
                               }});
    *self = box.get();
    // Moving the `unique_ptr` out does not move the box, so the address in the slot stays right.
    return box;
}

// An instance that the table does not know leaves the name empty.
std::unique_ptr<MultiLabel> instanceLine(int64_t fbId) {
    const auto row = gameconfig::teamBoss().find(fbId);
    return ui::newValueLabel("当前队伍所属副本：", row ? row->fbName() : "", ui::color::red);
}

}  // namespace

TeamBossCreateView::TeamBossCreateView(int64_t fbId) : BasePanel({.style = 3, .size = CREATE_DIALOG}), fb_id_(fbId) {}

void TeamBossCreateView::build() {
    place("conditions", ui::newLabel("选择加入您副本的条件："));
    place("instance", instanceLine(fb_id_));
    powerCheck_ = &place("powerCheck", ui::newCheckBoxButton({.label = "战力达到：", .selected = true}));
    power_ = &place("power", numberBox("1000", "", ui::color::def1));
    place("powerAfter", ui::newLabel("的玩家可加入"));
    autoStart_ = &place("autoStart", ui::newCheckBoxButton({.label = "队伍人满后，自动开始", .selected = true}));
    passwordCheck_ = &place("passwordCheck", ui::newCheckBoxButton({.label = "队伍密码："}));
    password_ = &place("password", numberBox("", "请输入数字密码", ui::color::red));
    place("cancel", ui::newYellow1Button("取 消", [this] { close(); }));
    place("confirm", ui::newGreen1Button("确 定", [this] { onConfirmHandler(); }));
    // Confirming does not close the dialog. It closes when room news of this type arrives, so
    // until then the inputs stay for another try.
    watch(BossFBModel::getInstance().teamRoomNews, [this](const moxproto::m_team_boss_info_toc& news) {
        if (news.type() == TEAM_BOSS_DIALOGS_IN_TEAM) close();
    });
}

void TeamBossCreateView::onConfirmHandler() {
    const std::string power = power_->getString();
    const std::string password = password_->getString();
    // The power is parsed again because the box checks it only on the return key. The fraction is
    // cut off, so "1500.7" asks for 1500; an unticked box or text that is no number asks for 0. An
    // unticked password goes out as empty text, whatever was typed.
    const auto least = numberIn(power);
    dispatchEvent<EventType::REQUEST_TEAM_BOSS_CREATE>(
        {.fb_id = fb_id_,
         .auto_start = autoStart_->isSelected(),
         .password = passwordCheck_->isSelected() ? password : "",
         .power = powerCheck_->isSelected() && least ? static_cast<int64_t>(*least) : 0});
}

TeamBossInputView::TeamBossInputView(int64_t fbId, int64_t teamId)
    : BasePanel({.style = 3, .size = DIALOG}), fb_id_(fbId), team_id_(teamId) {}

void TeamBossInputView::build() {
    place("ask", ui::newLabel("请输入正确密码加入队伍："));
    place("caption", ui::newLabel("队伍密码："));
    password_ = &place("password", numberBox("", "请在此输入密码", ui::color::red));
    place("instance", instanceLine(fb_id_));
    place("cancel", ui::newYellow1Button("取 消", [this] { close(); }));
    place("confirm", ui::newGreen1Button("确 定", [this] { onConfirmHandler(); }));
}

// Sends the text as it stands in the box, and does not itself close the dialog.
void TeamBossInputView::onConfirmHandler() {
    dispatchEvent<EventType::REQUEST_TEAM_BOSS_JOIN>({.team_id = team_id_, .password = password_->getString()});
}
