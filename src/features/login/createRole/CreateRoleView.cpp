/*
 * Runs the full role creation screen: two sex toggles, an animated hero, a name and a ticker of
 * invented arrivals. selectSex is the one way to change the sex and keeps toggles, voice and hero
 * together. The name is shown in a label, while the edit box over it serves only for typing. A
 * name from the dice or the box comes back through showName.
 */
#include "features/login/createRole/CreateRoleView.h"

#include <deque>

#include "base/Random.h"
#include "base/Text.h"
#include "engine/ClippingNode.h"
#include "features/login/LoginController.h"
#include "game/animation/Effects.h"
#include "game/settings/SettingModel.h"
#include "runtime/sound/GameMusicManager.h"
#include "runtime/state/GameGlobal.h"
#include "tables/cfg_gen_name.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/CheckBox.h"

namespace {

constexpr double MUSIC_DELAY = 1;

/// The publisher can forbid typed names for a time; only the dice then changes the name.
bool isNamingLocked() {
    // The setting holds "start|end". With "100|200", a server_time of 150000 gives 150, which is
    // past the start, and a serverTime of 180 is before the end, so naming is locked. A missing
    // setting, "" or "0" means no lock.
    const auto now = SettingModel::getInstance().getAgentSetting("server_time");
    const auto window = SettingModel::getInstance().getAgentSetting("forbin_input_name");
    if (!now || !window || isOneOf(window->val_str, {"", "0"})) return false;
    auto bounds = text::split(window->val_str, "|");
    // Makes the second bound exist even when the text has no "|"; it then counts as 0.
    bounds.resize(2);
    return text::toInt(bounds[0]).value_or(0) <= now->val_int / 1000 &&
           gameGlobal().serverTime <= text::toInt(bounds[1]).value_or(0);
}

/// Made-up names of players entering the game, scrolling upwards.
class ArrivalTicker : public ClippingNode {
protected:
    void build() override {
        for (auto row : gameconfig::cfg_gen_name()) {
            (row.type() == FAMILY_NAME ? familyNames_ : givenNames_).push_back(row.first_name());
        }
        // Random names need both parts, so with either list empty the ticker stays blank and
        // starts no timer.
        if (familyNames_.empty() || givenNames_.empty()) return;
        while (lines_.size() < LINES) appendLine();
        runEvery(INTERVAL, [this] { loopupdate(); });
    }

private:
    static constexpr int FAMILY_NAME = 1;
    static constexpr size_t LINES = 5;
    static constexpr float INTERVAL = 2, MOVE_SECONDS = 0.8f, LINE_HEIGHT = 25;

    /// Slots 1 to 5 are in view.
    static Vec2 slot(size_t number) { return {0, 135 - LINE_HEIGHT * static_cast<float>(number)}; }

    void appendLine() {
        const std::string words = "<" + Random::pick(familyNames_) + Random::pick(givenNames_) + ">进入了游戏";
        auto line = ui::newLabel(words, 20, ui::color::green);
        // The slot follows the number of lines held: the first five fill y = 110, 85, 60, 35 and
        // 10, and a sixth starts below them at -15.
        lines_.emplace_back(ui::addChild(*this, std::move(line), slot(lines_.size() + 1), anchor::LEFT));
    }

    // The new line enters at slot 6, then each line moves up one slot, the oldest from slot 1 to
    // slot 0 at y = 135.
    void loopupdate() {
        appendLine();
        for (size_t line = 0; line < lines_.size(); ++line)
            lines_[line]->runAction(act::moveTo(MOVE_SECONDS, slot(line)));
        // The oldest leaves the queue at once but its node only after the move. That takes 0.8 s
        // of the 2 s interval, so one scroll ends before the next begins.
        lines_.front()->runAction(act::sequence(act::delay(MOVE_SECONDS), act::removeSelf()));
        lines_.pop_front();
    }

    std::vector<std::string> familyNames_, givenNames_;
    std::deque<Handle<Node>> lines_;
};

}  // namespace

void CreateRoleView::build() {
    addSexToggle(SEX_MALE);
    addSexToggle(SEX_FEMALE);
    // Both toggles must exist by now, since selectSex fetches each by name.
    selectSex(sex_);
    LoginController::sendRoleNameRequest(SEX_MALE);

    auto& nameLabel = setText("name", "");
    if (!isNamingLocked()) {
        // The label is hidden while the player types, or its old name would show through the box.
        addNameBox({.background = "#common/aninone.png", .onBegan = [&nameLabel] { nameLabel.setVisible(false); }});
    }
    addCommonControls();
    place("ticker", Node::make<ArrivalTicker>());
    after(MUSIC_DELAY, [] { GameMusicManager::playCreateRoleMusic(); });
}

void CreateRoleView::onExit() {
    GameMusicManager::stopMusic();
}

void CreateRoleView::showName(const std::string& name) {
    // The box is missing while naming is locked. Otherwise it is emptied, so that the name is not
    // drawn twice.
    if (auto* box = find<EditBox>("nameBox")) box->setString("");
    setText("name", name).setVisible(true);
}

void CreateRoleView::addSexToggle(int sex) {
    place(fmt::format("sex{}", sex), ui::newCheckBoxButton({.onChange = [this, sex](bool) { selectSex(sex); },
                                                            .offPicture = fmt::format("#createRole/sex{}_1.png", sex),
                                                            .onPicture = fmt::format("#createRole/sex{}_2.png", sex)}));
}

void CreateRoleView::selectSex(int sex) {
    sex_ = sex;
    for (const int each : {SEX_MALE, SEX_FEMALE}) {
        auto& toggle = get<CheckBox>(fmt::format("sex{}", each));
        toggle.setSelected(each == sex);
        // The chosen toggle takes no touch, so a tap cannot leave the screen without a chosen sex.
        toggle.setTouchEnabled(each != sex);
    }
    changeRoleSpr();
}

void CreateRoleView::changeRoleSpr() {
    // Category 1 and sex 2 give the key "12" and thus the file "sounds/create_12.mp3".
    playVoice(fmt::format("{}{}", CATEGORY, sex_));
    place("pedestal", AnimationManager::showEffect("cjdizuo"));
    place("hero", AnimationManager::showEffect(fmt::format("zhanshi{}", sex_)));
}
