/*
 * Builds the head area in one pass and from then on changes it through events. Each part is placed
 * once under a layout name, and its listener rewrites that same node when the role's field
 * changes. Life and mana both pass through showBar, which turns value and maximum into a
 * percentage; life also decides whether the low-life warning panel is open. The bars have to be
 * placed before showHp and showMp run, because showBar looks them up by name.
 */
#include "features/mainScreen/head/MainUIHeadLayer.h"

#include "base/Text.h"
#include "engine/Action.h"
#include "engine/ProgressTimer.h"
#include "features/mainScreen/BuffButton.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/head/HeadShortcuts.h"
#include "features/mainScreen/head/PkModeButton.h"
#include "features/mainScreen/head/SevenDayLoginButton.h"
#include "game/animation/Effects.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "tables/flyRaiseVO.h"
#include "ui/controls/Buttons.h"

namespace {

constexpr float FIRST_FILL_SECONDS = 1, CHANGE_SECONDS = 0.5f;
constexpr double WARNING_PERCENT = 30;
constexpr int64_t UPGRADE_DRUG_KIND = 271;

// A maximum of zero or less gives 0 instead of a division by zero, and a value above its maximum
// is held at 100. So 250 of 1000 gives 25, and 1200 of 1000 gives 100.
double mainUIHeadLayerPercentOf(int64_t value, int64_t maximum) {
    return maximum > 0 ? std::clamp(static_cast<double>(value) * 100 / static_cast<double>(maximum), 0.0, 100.0) : 0;
}

std::string portraitPicture() {
    return RoleModel::getRoleImg(myRole().category(), RoleModel::PORTRAIT_HEAD, myRole().sex());
}

// The hook supplies the tip for the role's grade. The table then overrides maxTimes if it has a
// row for that grade; without a row the hook's own number stays.
void openUpgradeDrugTip() {
    const int64_t grade = myRole().grade();
    UpgradeDrugTip tip = callHook(mainUIHooks().getOpenLvAndTip, grade);
    if (const auto row = gameconfig::flyRaiseVO().find(grade)) tip.maxTimes = row->max_num();
    tip.attrTab = {"attack", "daoshu", "defense", "magic", "mofang"};
    openPanel<EventType::OPEN_CLOSE_UPGRADE_DRUG_TIP>(tip);
}

}  // namespace

void MainUIHeadLayer::build() {
    addIdentity();
    addBars();
    place("shortcuts", Node::make<HeadShortcuts>());
    place("sevenDayLoginBtn", Node::make<SevenDayLoginButton>());
    place("pkModeBtn", Node::make<PkModeButton>());
    addBuffButton();
    checkUpgradeDrug(false);
    listen<EventType::CREATE_UPGRADE_DRUG_ITEM>(&MainUIHeadLayer::checkUpgradeDrug);
}

void MainUIHeadLayer::addIdentity() {
    auto& portrait =
        place("headFrame", ui::newCustomButton(portraitPicture(), [] { openPanel(EventType::OPEN_CLOSE_ROLE_VIEW); }));
    listen<EventType::ROLE_SEX_CHANGED>([&portrait] { portrait.changeBtnImg({portraitPicture()}); });

    auto& level = place(portrait, "level", ui::newLabel(text::number(myRole().level())));
    listen<EventType::ROLE_LEVEL_CHANGED>([&level] { level.setString(text::number(myRole().level())); });
    place(portrait, "levelBg", ui::newSpr("#mainui/mainui_levelbg.png"));

    place("powerGlow", AnimationManager::showEffect("zhanli_effect", {.scale = 0.5f}));
    auto& power = place("power", ui::newLabelAtlas(text::number(myRole().combat_power()), {"number/zhanli.png"}));
    listen<EventType::ROLE_COMBAT_POWER_CHANGED>([&power] { power.setString(text::number(myRole().combat_power())); });
}

void MainUIHeadLayer::addBars() {
    place("hp", ProgressTimer::create("#mainui/hp.png"));
    place("mp", ProgressTimer::create("#mainui/mp.png"));
    showHp(FIRST_FILL_SECONDS);
    showMp(FIRST_FILL_SECONDS);
    // The suffix test also catches a field such as max_hp, since a new maximum moves the bar just
    // as a new value does. Every field that does not end in "hp" is treated as mana.
    listen<EventType::ROLE_MP_HP_CHANGED>([this](const RoleFieldChange& change) {
        if (change.fieldName.ends_with("hp")) {
            showHp(CHANGE_SECONDS);
        } else {
            showMp(CHANGE_SECONDS);
        }
    });
}

void MainUIHeadLayer::showHp(float seconds) {
    const auto& fight = myRole().fight();
    showBar("hp", fight.hp(), fight.max_hp(), seconds);
    // The limit is inclusive: 30 of 100 opens the warning and 31 closes it. At 0 the warning
    // closes too, so an empty life bar shows no red edges. Both requests are repeated on every
    // change, not just when the limit is crossed.
    if (const double percent = mainUIHeadLayerPercentOf(fight.hp(), fight.max_hp());
        percent > 0 && percent <= WARNING_PERCENT) {
        openPanel(EventType::OPEN_CLOSE_HP_WARNING_VIEW);
    } else {
        closePanel(EventType::OPEN_CLOSE_HP_WARNING_VIEW);
    }
}

void MainUIHeadLayer::showMp(float seconds) {
    showBar("mp", myRole().fight().mp(), myRole().fight().max_mp(), seconds);
}

void MainUIHeadLayer::showBar(const std::string& name, int64_t value, int64_t maximum, float seconds) {
    Node& bar = get(name);
    // A change can arrive while the bar is still moving to its last target. Without this stop, two
    // progress actions would pull the same bar towards different ends. The text below does not
    // wait for the movement.
    bar.stopAllActions();
    bar.runAction(act::progressTo(seconds, static_cast<float>(mainUIHeadLayerPercentOf(value, maximum))));
    setText(name + "Text", fmt::format("{}/{}", value, maximum));
}

void MainUIHeadLayer::addBuffButton() {
    auto& button = place("buffBtn", Node::make<BuffButton>(true));
    button.show(MainUIModel::getInstance().getActorBuffs());
    listen<EventType::UPDATE_BUFF_STATE_VIEW>([&button](const BuffMap& buffs) { button.show(buffs); });
}

// build passes false, so the hook's answer for the drug kind decides whether the button appears. A
// true from the event places it without asking the hook.
void MainUIHeadLayer::checkUpgradeDrug(bool justUsed) {
    if (justUsed || callHook(mainUIHooks().queryUpgradeDrug, UPGRADE_DRUG_KIND) > 0)
        place("upgradeDrugBtn", ui::newCustomButton("buffIcon/zhuji.png", openUpgradeDrugTip));
}
