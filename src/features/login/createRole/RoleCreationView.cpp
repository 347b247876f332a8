/*
 * Holds the name and the sex that a create request will send. Typed names and names from the
 * server both end in setRoleName, which stores the name and has the derived screen show it through
 * showName. Derived classes call addCommonControls from their build and may add the name box.
 */
#include "features/login/createRole/RoleCreationView.h"

#include "base/Random.h"
#include "features/login/LoginController.h"
#include "features/login/LoginEvents.h"
#include "features/login/LoginToast.h"
#include "game/util/InputChecks.h"
#include "proto/login.send.h"
#include "runtime/net/NetManager.h"
#include "runtime/sound/GameMusicManager.h"
#include "ui/controls/Buttons.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int MAX_NAME_CHARACTERS = 6;
/// Tells the player each thing that is wrong with the name.
bool acceptsName(std::string_view typed) {
    // All problems are told at once, and a single one is enough to refuse the name.
    const auto problems = InputCheck::nameProblems(typed);
    for (const std::string& problem : problems) login::toast(HtmlUtil::escape(problem));
    return problems.empty();
}

}  // namespace

RoleCreationView::RoleCreationView(std::string layout, std::string pictures)
    : BaseLayer({.layout = std::move(layout), .touches = Touches::Everywhere}),
      sex_(static_cast<int>(Random::between(SEX_MALE, SEX_FEMALE))),
      pictures_(std::move(pictures)) {}

void RoleCreationView::addCommonControls() {
    place("dice", ui::newButton({.pictures = {pictures_ + "nboult.png", pictures_ + "pboult.png"}})).onClick([this] {
        // Asks at the time of the tap, so a screen that answers with sex_ gets names for the
        // current choice. The name arrives later as ROLE_NAME_RECEIVED.
        LoginController::sendRoleNameRequest(sexOfRandomNames());
    });
    auto& create = place("createBtn", ui::newCustomButton(pictures_ + "pressbtn.png", [this] {
                             LoginController::getInstance().sendCreateRoleRequest(roleName_, sex_, CATEGORY);
                         }));
    // A created role goes to the loading screen, whose pictures are decoded meanwhile.
    PanelsAhead::mayOpen(create, EventType::OPEN_CLOSE_LOGIN_LODING_VIEW);
    auto& back = place("backBtn", ui::newCustomButton(pictures_ + "back.png", [this] { backToLogin(); }));
    PanelsAhead::mayOpen(back, EventType::OPEN_CLOSE_LOGIN_VIEW);
    listen<EventType::ROLE_NAME_RECEIVED>(&RoleCreationView::setRoleName);
}

EditBox& RoleCreationView::addNameBox(EditBoxOptions options) {
    // The shared settings overwrite whatever the caller passed in these fields; others, such as
    // the background and onBegan, are kept.
    options.maxLength = MAX_NAME_CHARACTERS;
    options.fontSize = 28;
    options.centered = true;
    options.color = ui::color::white;
    // A refused name is stored as an empty one, so the name held before is not sent by mistake.
    options.onEnded = [this](const std::string& typed) { setRoleName(acceptsName(typed) ? typed : ""); };
    return place("nameBox", ui::newEditBox(std::move(options)));
}

void RoleCreationView::onEnter() {
    LoginController::sendRoleNameRequest(SEX_MALE);
    send::m_step_record_write_tos(STEP_RECORD_CREATE_ROLE);
}

void RoleCreationView::playVoice(const std::string& key) {
    // Quick changes between heroes would otherwise let their voices overlap.
    GameMusicManager::stopAllEffect();
    GameMusicManager::playEffect("sounds/create_" + key + ".mp3");
}

void RoleCreationView::setRoleName(const std::string& name) {
    roleName_ = name;
    showName(roleName_);
}

void RoleCreationView::backToLogin() {
    // Comes first, so that the connection being left is not opened again behind the login screen.
    NetManager::getInstance().stopAutoReconnect();
    close();
    openPanel(EventType::OPEN_CLOSE_LOGIN_VIEW);
}
