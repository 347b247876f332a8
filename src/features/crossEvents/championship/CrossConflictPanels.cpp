/*
 * Turns the requests that open two championship panels into what they show. The choice panel
 * settles its camp and first card in the constructor, looks up the camp's two buffs while
 * building, and keeps the card last tapped in choice_; the confirm button sends that card and then
 * closes the panel. The result panel only hands its request to resultOf, which decides the
 * wording, the prestige line and the items that ResultPanel lays out.
 */
#include "features/crossEvents/championship/CrossConflictPanels.h"

#include "base/Log.h"
#include "features/crossEvents/championship/CrossConflictEvents.h"
#include "game/animation/Figures.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "proto/cross_familylol.send.h"
#include "tables/buffVO.h"
#include "tables/cross_familylol_camp.h"

namespace {

constexpr int CROSS_CONFLICT_PANELS_CARDS = 2;
constexpr int64_t FIRST_CAMP = 1;
constexpr int FIRST_CARD = 1;
/// The figure on the first card stands a little higher.
constexpr float FIGURE_RAISE = 12;

/// The own look with the transformation's monster skin and nothing worn.
RoleSkin transformed(int64_t bodySkin) {
    // The changes below go to a local skin, so the look held by the player stays as it is.
    RoleSkin skin = ElementsManager::copySkin(ElementsManager::getMyPlayer().mdata.skin);
    skin.skinid = bodySkin;
    skin.seal = skin.fashion_wing = skin.clothes = skin.mounts = skin.weapon = skin.stamp = 0;
    skin.zhenling_jin = skin.zhenling_mu = skin.zhenling_huo = skin.zhenling_shui = skin.zhenling_tu = 0;
    skin.hat = 0;
    return skin;
}

/// The items shown when the server names none.
const ItemList FALLBACK_ITEMS{{210004, 5}, {210003, 5}, {210002, 5}};

// An empty item_list gives the three fallback items, five of each; a single entry from the server
// replaces them all.
ResultPanelOptions resultOf(const OpenCloseRequest& request) {
    const auto result = optionsOf<EventType::OPEN_CLOSE_CROSSCONFLICTRESULT_VIEW>(request);
    ItemList items;
    for (const auto& entry : result.item_list()) items.push_back({entry.key(), entry.val()});
    return {.isWin = result.is_win(),
            .layout = "CrossConflictResultView",
            .message = result.is_win() ? "恭喜您所在的帮派在本轮跨服帮派争霸赛中获得胜利！"
                                       : "很遗憾，您所在帮派在本轮跨服帮派争霸赛被击败！",
            .lines = {{"获得帮派威望值：", std::to_string(result.exp())}},
            .rewards = result.item_list_size() > 0 ? items : FALLBACK_ITEMS,
            .onLeave = [] { closePanel(EventType::OPEN_CLOSE_CROSSCONFLICTRESULT_VIEW); }};
}

}  // namespace

CrossConflictChooseView::CrossConflictChooseView(const OpenCloseRequest& request) : BasePanel({.style = 2}) {
    // The server's push names the camp and the first choice; the NPC's function names only the camp.
    const bool pushed = request.options.has_value();
    const auto push = optionsOf<EventType::OPEN_CLOSE_CROSSCONFLICTCHOOSE_VIEW>(request);
    // A request without options falls back to its data number, and one with neither to camp 1. A
    // pushed camp is taken as it comes, even 0.
    battleTeam_ = pushed ? push.battle_team() : request.data.value_or(FIRST_CAMP);
    // Only 2 selects the second card; 0, 1 and any other number give card 1, so there is a card to
    // send before any tap.
    choice_ = push.choose() == CROSS_CONFLICT_PANELS_CARDS ? CROSS_CONFLICT_PANELS_CARDS : FIRST_CARD;
}

void CrossConflictChooseView::build() {
    setTitleTxt("选择兵种类型");
    // Placed before the camp is looked up: a camp without a row still leaves this button, and the
    // close button does not close the panel.
    place("confirm", ui::newGreen1Button("变身对战", [this] {
              send::m_cross_familylol_change_skin_tos(choice_);
              closePanel(EventType::OPEN_CLOSE_CROSSCONFLICTCHOOSE_VIEW);
          }));
    const auto camp = gameconfig::cross_familylol_camp().find(battleTeam_);
    if (!camp) {
        logWarning("no troops for camp {}", battleTeam_);
        return;
    }
    buildCard(1, camp->car_buffid());
    buildCard(2, camp->soldier_buffid());
    // The marker goes onto the card pictures, so both cards must be built first.
    choose(choice_);
}

void CrossConflictChooseView::buildCard(int card, int64_t buffId) {
    const std::string name = "card" + std::to_string(card);
    auto& picture = setPicture(name, "#crossConflictChoose/" + name + ".png");
    ui::onTap(picture, [this, card] { choose(card); });
    const auto buff = gameconfig::buffVO().find(buffId);
    if (!buff) {
        logWarning("no buff {} for troop {}", buffId, card);
        // The picture and its tap are already in place, so a card without a buff can still be
        // chosen; it lacks its text and figure.
        return;
    }
    setText(name + "Desc", buff->desc()).setFontSize(20);
    auto& figure = place(name + "Figure", ui::createSkinFigure(transformed(buff->body_skin())));
    if (card == 1) figure.setPositionY(figure.getPositionY() + FIGURE_RAISE);
    ui::onTap(figure, [this, card] { choose(card); });
}

void CrossConflictChooseView::choose(int card) {
    choice_ = card;
    for (int each = 1; each <= CROSS_CONFLICT_PANELS_CARDS; ++each) {
        Node* picture = find("card" + std::to_string(each));
        if (!picture) continue;
        // The old marker goes first, so choosing the same card twice leaves one marker, not two.
        if (Node* marker = picture->getChildByName("marker")) marker->removeFromParent();
        if (each == card) ui::addCentered(*picture, ui::newSpr("#crossConflictChoose/choose.png")).setName("marker");
    }
}

void CrossConflictChooseView::onCloseClickedHandler() {
    ui::showTip("请选择兵种！");
}

CrossConflictResultView::CrossConflictResultView(const OpenCloseRequest& request) : ResultPanel(resultOf(request)) {}
