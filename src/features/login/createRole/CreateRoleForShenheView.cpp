/*
 * Builds a screen where one of two heroes is selected by its head button. The sex drawn by the
 * base class decides the first selection; a tap stores the new one in sex_, and showSelection
 * brings buttons and picture in line with it.
 */
#include "features/login/createRole/CreateRoleForShenheView.h"

#include "ui/controls/Buttons.h"

namespace {

struct Hero {
    int sex;
    const char* head;  ///< the name of its button, and of that button's pictures
    const char* picture;
    const char* voice;
};

// onSelectRole takes the row at index sex - 1, so the rows must stand in the order of the sex
// numbers.
constexpr std::array<Hero, 2> HEROES{{
    {SEX_MALE, "zshead", "#createRoleShenhe/zshero.png", "zhanshi"},
    {SEX_FEMALE, "fshead", "#createRoleShenhe/fshero.png", "fashi"},
}};

constexpr Vec2 SELECTED_OFFSET{-25, 0};
constexpr float FADE_SECONDS = 0.3f;

}  // namespace

void CreateRoleForShenheView::build() {
    for (const Hero& hero : HEROES) {
        const std::string normal = fmt::format("#createRoleShenhe/{}.png", hero.head);
        const std::string down = fmt::format("#createRoleShenhe/{}_down.png", hero.head);
        place(hero.head, ui::newButton({.pictures = {normal, down, down}})).onClick([this, &hero] {
            onSelectRole(hero.sex);
        });
    }
    // Needs both buttons in place, and plays no voice, unlike a tap.
    showSelection();
    addNameBox({.background = "#common/noOpacity.png"});
    addCommonControls();
}

void CreateRoleForShenheView::onSelectRole(int sex) {
    sex_ = sex;
    playVoice(HEROES.at(sex - 1).voice);
    showSelection();
    get("hero").setOpacity(0);
    get("hero").runAction(act::fadeIn(FADE_SECONDS));
}

void CreateRoleForShenheView::showSelection() {
    for (const Hero& hero : HEROES) {
        const bool selected = hero.sex == sex_;
        auto& button = get<UIButton>(hero.head);
        button.enable(!selected);
        // Counted from the layout's position each time, so repeated selections do not push a
        // button further left.
        button.setPosition(layout().getPosition(hero.head, getContentSize()) + (selected ? SELECTED_OFFSET : Vec2()));
        if (selected) setPicture("hero", hero.picture);
    }
}
