/*
 * Fills the idle overview and sends the player's pick-up settings to the server; the 24-hour panel
 * is a frame around this view with the online wording. Level, rate, drops and settings are read
 * once in build, while the totals are written by showTotals, which watches the idle record. A
 * changed setting goes out through the controller at once, without a save step.
 */
#include "features/welfare/idleReward/OffLineExpView.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "features/welfare/idleReward/Guaji24View.h"
#include "features/welfare/idleReward/IdleRewardController.h"
#include "features/welfare/idleReward/IdleRewardModel.h"
#include "game/role/RoleModel.h"
#include "game/util/InputChecks.h"
#include "game/util/Names.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/util/Durations.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditBox.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

constexpr int64_t IDLE_HELP = 107;
constexpr float PREVIEW_STEP = 98;

IdleRewardModel& offLineExpViewModel() {
    return IdleRewardModel::getInstance();
}

// Gates both the displayed rate and the claim button: at 78 the rate is 0 and the button only
// shows a toast, at 79 both work.
bool earns() {
    return myRole().level() >= IdleRewardModel::IDLE_LEVEL;
}

struct SettingKeys {
    IdleRewardController::SettingKey toggle;
    IdleRewardController::SettingKey threshold;
};
constexpr SettingKeys SETTINGS[] = {{IdleRewardController::BY_LEVEL, IdleRewardController::LEVEL},
                                    {IdleRewardController::BY_GRADE, IdleRewardController::GRADE}};

}  // namespace

void Guaji24View::build() {
    setTitleTxt("挂机经验");
    place("content", std::make_unique<OffLineExpView>(false));
}

void OffLineExpView::build() {
    const auto tier = IdleRewardModel::tier();
    setText("level", fmt::format("{}级", myRole().level()), ui::color::green);
    setText("grade", GameUtil::getFlyRaiseName(myRole().grade()), ui::color::green);
    // A role below the idle level, or one without a tier, is shown a rate of 0.
    setText("rate",
            fmt::format("{}{}", offline_ ? "离线每秒获得经验" : "每秒获得经验", tier && earns() ? tier->exp() : 0),
            ui::color::green);
    setText("previewTitle", offline_ ? "离线挂机掉落预览:" : "挂机掉落预览:");
    setText("settingsTitle", offline_ ? "离线挂机拾取设置:" : "挂机拾取设置:");
    setText("timeTitle", offline_ ? "累计离线时长:" : "累计时长:");
    const Size previewSize{offline_ ? 700.0f : 780.0f, GoodsItem::SIZE + 10};
    // The gap is what an item leaves of the step of 98, so the items stand 98 apart whatever their
    // size.
    auto& preview = place("preview", ui::newRewardPreview(previewSize, {.gap = PREVIEW_STEP - GoodsItem::SIZE}));
    ItemList drops;
    if (tier)
        for (int64_t id : tier->drop()) drops.push_back({id, 1});
    preview.show(drops);
    buildSettings();
    place("claim", ui::newGreen1Button("领取收益",
                                       [offline = offline_] {
                                           // The level is tested at the press and not when the
                                           // button is made, so a role that reaches 79 with the
                                           // view open can go on.
                                           if (earns()) return openPanel(EventType::OPEN_CLOSE_OFFLINE_REWARD_VIEW);
                                           NotifyOnScreen::add(offline ? Markup("79级才可以领取离线收益!")
                                                                       : Markup("79级才可以领取收益!"));
                                       }))
        .leadsToAView();
    place("help", ui::newHelpButton(IDLE_HELP));
    watch(offLineExpViewModel().offLineInfor, &OffLineExpView::showTotals);
}

void OffLineExpView::buildSettings() {
    const auto tier = IdleRewardModel::tier();
    const auto& record = *offLineExpViewModel().offLineInfor;
    // The last argument is the highest threshold that the tier accepts. Without a tier it is 1, so
    // any number typed ends up as 1.
    placeSetting(1, record.pick_level() == 1, record.pick_level_num(), tier ? tier->pick_level() : 1);
    placeSetting(2, record.pick_grade() == 1, record.pick_grade_num(), tier ? tier->pick_grade() : 1);
}

void OffLineExpView::placeSetting(int line, bool on, int64_t threshold, int64_t most) {
    const SettingKeys keys = SETTINGS[line - 1];
    place(
        fmt::format("check{}", line),
        ui::newCheckBoxButton({.selected = on, .onChange = [keys](bool selected) {
                                   // The stored record is changed along with the request, so a
                                   // view built later from the model shows the new state of the
                                   // box.
                                   offLineExpViewModel().offLineInfor.edit([&](auto& record) {
                                       keys.toggle == IdleRewardController::BY_LEVEL ? record.set_pick_level(selected)
                                                                                     : record.set_pick_grade(selected);
                                   });
                                   IdleRewardController::m_offline_hang_pick_setting_tos(keys.toggle, selected ? 1 : 0);
                               }}));
    // Before the first record the box is empty.
    const bool known = offLineExpViewModel().offLineInfor->ByteSizeLong() > 0;
    const std::string name = fmt::format("number{}", line);
    // The callback runs when editing ends, after placeSetting has returned, so it copies the name,
    // keys and limit and looks the box up again by name.
    const auto ended = [this, name, keys, most](const std::string& typed) {
        auto& box = get<EditBox>(name);
        const auto value = InputCheck::wholeNumberOrTip(typed);
        if (!value) return box.setString("");
        // The upper bound is raised to at least 1 because std::clamp requires that the lower bound
        // not exceed the upper one. With a limit of 80, 500 becomes 80 and -3 becomes 1.
        const int64_t kept = std::clamp<int64_t>(*value, 1, std::max<int64_t>(most, 1));
        // The box is rewritten with the clamped number, so the player sees the value that is sent.
        box.setString(text::number(kept));
        IdleRewardController::m_offline_hang_pick_setting_tos(keys.threshold, kept);
    };
    place(name,
          ui::newEditBox(
              {.size = {90, 40}, .text = known ? text::number(threshold) : "", .centered = true, .onEnded = ended}));
}

void OffLineExpView::showTotals() {
    const auto& record = *offLineExpViewModel().offLineInfor;
    setText("time", GameUtil::getBuffTimeFormat(record.offline_time()), ui::color::green);
    setText("exp", text::number(record.offline_exp()), ui::color::green);
    setText("equip", fmt::format("{}件", record.get_equip_num()), ui::color::green);
}
