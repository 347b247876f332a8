/*
 * Builds the mission panel: one tab for each act of the request's icon, each page with a showcase,
 * two mission cards, a reward and a count-down. What comes from the tables is placed once when a
 * page is built; states, buttons and the time left are redone on each change signal of the model.
 * The two static read-ahead methods need no panel and work from the request alone, through the
 * same helpers as the page. Taps leave as a jump event or as a claim through the controller, and
 * the page itself changes only when a new state arrives.
 */
#include "features/recharge/giftFashion/GiftGoldenFashionPanel.h"

#include "base/Text.h"
#include "config/codes/ClaimStatus.h"
#include "features/recharge/giftFashion/GiftGoldenFashionController.h"
#include "game/animation/Effects.h"
#include "game/animation/Figures.h"
#include "game/items/GoodsModel.h"
#include "game/jump/ConfigEvents.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsGlows.h"
#include "game/widgets/goods/GoodsItem.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "tables/itemVO.h"
#include "ui/basics/Nodes.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/tabs/TabHost.h"
#include "ui/windows/PanelReadsAhead.h"

namespace {

using GiftGoldenFashionPanelModel = GiftGoldenFashionModel;
constexpr int64_t MISSION_DONE = 1;
// Each page has this many mission cards, whatever the act's row lists; further missions are not
// drawn.
constexpr int MISSIONS = 2;
/// The kinds of showcase that an act's `show_ani` names.
enum Showcase : int64_t { FIGURE = 1, DRESSED = 2, EFFECT = 3, SHEET = 4 };

GiftGoldenFashionPanelModel& giftGoldenFashionPanelModel() {
    return GiftGoldenFashionPanelModel::getInstance();
}

// A missing or unreadable part counts as 0, so a showcase text may leave out its weapon.
int64_t partOf(const std::vector<std::string>& parts, size_t place) {
    return place < parts.size() ? text::toInt(parts[place]).value_or(0) : 0;
}

std::string missionCard(int place) {
    return "mission" + std::to_string(place);
}

constexpr Size ACT_TAB{182, 56};
constexpr const char* GO = "前往";
constexpr const char* CLAIM = "立刻领取";

/// The act that the request's panel shows first, as its tabs choose it: the one named, else the first still in
/// progress; none where the icon has no act.
const GiftGoldenFashionModel::ActRow* firstAct(const OpenCloseRequest& request) {
    const int64_t iconId = request.iconid.value_or(0);
    const auto& acts = giftGoldenFashionPanelModel().getActConfig(iconId).acts;
    if (acts.empty()) return nullptr;
    // This must choose as the tabs in build do, or the wrong act's texts and pictures are read
    // ahead.
    const int tab = request.index.value_or(giftGoldenFashionPanelModel().updateLabel(iconId));
    // A tab that is not there opens the first.
    return &acts.at(tab >= 1 && tab <= static_cast<int>(acts.size()) ? tab - 1 : 0);
}

/// The mission at that place of the act's card, from 1; none where the act or the table lacks it.
std::optional<gameconfig::cfg_fashion_missionRow> missionOf(const GiftGoldenFashionModel::ActRow& act, int place) {
    const auto missions = act.mission_id();
    // The place is checked before the list is read: an act with one mission has nothing at place
    // 2.
    return place <= static_cast<int>(missions.size()) ? gameconfig::cfg_fashion_mission().find(missions.at(place - 1))
                                                      : std::nullopt;
}

/// What the act's time left says with so many seconds left.
std::string timeLeftCaption(int64_t left) {
    return left > 0 ? GameUtil::getFormatTimes3(left) : "已结束";
}

/// What it says now.
std::string timeLeftText(int64_t actId) {
    const auto* act = giftGoldenFashionPanelModel().findAct(actId);
    // An act without a state counts as ending at 0, which lies before the server time and so reads
    // as ended.
    return timeLeftCaption((act ? act->end_time() : 0) - gameGlobal().serverTime);
}

/// The showcase that the act's `show_ani` names, in a node of its own: a figure of the role, or an effect. None where
/// the act names too little.
std::unique_ptr<Node> newShowcase(const GiftGoldenFashionModel::ActRow& act) {
    // The fields are kind, scale, x, y and subject. For a figure the subject is clothes and weapon
    // joined by "#": the fields 1, 0.8, 120, 40 and 11021002#11011002 put that outfit at (120, 40)
    // at 0.8 of its size. For an effect the subject's first part is the effect's name.
    const auto fields = act.show_ani();
    if (fields.size() < 5) return nullptr;
    const int64_t kind = partOf(fields, 0);
    const float scale = text::toReal(fields[1]).value_or(1);
    const Vec2 at{static_cast<float>(partOf(fields, 2)), static_cast<float>(partOf(fields, 3))};
    const auto figure = text::split(fields[4], "#");
    auto stage = ui::newNode();
    std::unique_ptr<Node> shown;
    const auto& role = myRole();
    switch (kind) {
        case FIGURE:
        case SHEET:
            shown = ui::createPlayer(role.category(), role.sex(),
                                     {.weapon = partOf(figure, 1), .clothes = partOf(figure, 0)});
            break;
        case DRESSED: {
            // Without clothes of its own the showcase keeps what the role is wearing, so an act
            // can present a weapon alone.
            const int64_t clothes = partOf(figure, 0) > 0 ? partOf(figure, 0) : role.skin().clothes();
            shown = ui::createPlayerManager(
                {.category = role.category(), .sex = role.sex(), .weapon = partOf(figure, 1), .clothes = clothes});
            break;
        }
        case EFFECT:
            // The effect is attached to the stage directly, at its position. shown stays null, so
            // the scaling and placing below are passed over.
            if (!figure.empty()) AnimationManager::showEffect(figure[0], *stage, {.position = at, .loop = true});
            break;
        default: break;
    }
    if (shown) {
        shown->setScale(scale);
        ui::addChild(*stage, std::move(shown), at);
    }
    // An unknown kind still gives a stage, only an empty one; null is kept for rows with fewer
    // than five fields.
    return stage;
}

/// The textures of the sheets of the effect that the act's showcase plays; none where it shows a figure.
std::vector<std::string> showcaseEffectSheets(const GiftGoldenFashionModel::ActRow& act) {
    const auto fields = act.show_ani();
    // Uses the same field count and subject as newShowcase, so the textures named are those of the
    // effect it plays.
    if (fields.size() < 5 || partOf(fields, 0) != EFFECT) return {};
    const auto figure = text::split(fields[4], "#");
    return figure.empty() ? std::vector<std::string>{}
                          : AnimationManager::sheetTextures(AnimationManager::TYPE_EFFECT, figure[0]);
}

}  // namespace

// The request is kept because build and updateNotice still need its icon, and build its tab.
GiftGoldenFashionPanel::GiftGoldenFashionPanel(const OpenCloseRequest& request)
    : BasePanel({.style = 1}), request_(request) {}

void GiftGoldenFashionPanel::build() {
    setTitleLabel("#giftFashion/title.png");
    const int64_t iconId = request_.iconid.value_or(0);
    const auto& config = giftGoldenFashionPanelModel().getActConfig(iconId);
    std::vector<Tab> tabs;
    for (const auto& act : config.acts)
        tabs.push_back({.label = act.title_name(), .page = ui::pageOf<GiftFashionActView>(act)});
    // An icon without acts leaves the panel with its title alone. tabs_ is then not set, which
    // updateNotice checks for.
    if (tabs.empty()) return;
    tabs_ = &ui::placeTabs(*this, std::move(tabs),
                           {.style = ui::MENU_TABS,
                            .tabSize = ACT_TAB,
                            .index = request_.index.value_or(giftGoldenFashionPanelModel().updateLabel(iconId))});
    watch(giftGoldenFashionPanelModel().data_change, [this] { updateNotice(); });
    updateNotice();
}

// Gathers the texts of the first page in one node, using the layouts, captions and button makers
// that the page uses. A text or style changed on the page has to be changed here as well, or what
// is read ahead no longer matches what is shown.
std::unique_ptr<Node> GiftGoldenFashionPanel::textsAhead(const OpenCloseRequest& request) {
    const auto* act = firstAct(request);
    if (!act) return nullptr;
    auto parts = Node::create();
    parts->addChild(
        ui::newTabBar({.labels = giftGoldenFashionPanelModel().getActConfig(request.iconid.value_or(0)).labels,
                       .style = ui::MENU_TABS,
                       .tabSize = ACT_TAB}));
    // The time left as it stands now, and the digits that its count-down shows next.
    parts->addChild(
        ui::newLayoutTextsAside("GiftGoldenFashionPanel.act", {{"time", timeLeftText(act->act_id()) + "0123456789"}}));
    if (auto showcase = newShowcase(*act)) parts->addChild(std::move(showcase));
    for (int place = 1; place <= MISSIONS; ++place) {
        // A mission the act or the table lacks gets no text on its card, so none is prepared.
        if (const auto row = missionOf(*act, place))
            parts->addChild(ui::newLayoutTextsAside("GiftGoldenFashionPanel.mission",
                                                    {{"name", row->name()}, {"desc", row->desc()}}));
    }
    // Both buttons are made for their captions only, hence the empty handlers. Which of them the
    // page will show depends on the act's state.
    parts->addChild(ui::newYellow3Button(GO, [] {}));
    parts->addChild(ui::newGreen3Button(CLAIM, [] {}));
    const config::Item prize = act->rewards();
    const auto item = gameconfig::itemVO().find(prize.typeid_);
    parts->addChild(ui::newLayoutTextsAside("GiftGoldenFashionPanel.reward", {{"name", item ? item->name() : ""}}));
    parts->addChild(GoodsItem::newCountAside(prize.num));
    GoodsGlows::readFor(*GoodsModel::create(prize));
    return parts;
}

std::vector<std::string> GiftGoldenFashionPanel::picturesAhead(const OpenCloseRequest& request) {
    const auto* act = firstAct(request);
    if (!act) return {};
    // The showcase's effect, whose frames its first frame would otherwise paste onto the figures' pages at once.
    std::vector<std::string> pictures = showcaseEffectSheets(*act);
    std::string icon = GoodsModel::getImgPathByTypeid(act->rewards().typeid_);
    // A path starting with "#" names a frame inside an atlas, not a picture file of its own, so
    // only the other paths are added.
    if (!icon.empty() && !icon.starts_with('#')) pictures.push_back(std::move(icon));
    return pictures;
}

void GiftGoldenFashionPanel::updateNotice() {
    // Without acts no tabs were placed, and there is no button to mark.
    if (!tabs_) return;
    const auto& acts = giftGoldenFashionPanelModel().getActConfig(request_.iconid.value_or(0)).acts;
    for (int tab = 1; tab <= static_cast<int>(acts.size()); ++tab) {
        // An act the server has not listed gives null, which takes the dot off its tab.
        const auto* act = giftGoldenFashionPanelModel().findAct(acts.at(tab - 1).act_id());
        if (Node* button = tabs_->findByName("tab" + std::to_string(tab)))
            ui::setRedPoint(*button, act && act->state() == 1);
    }
}

GiftFashionActView::GiftFashionActView(GiftGoldenFashionModel::ActRow act)
    : BaseLayer({.layout = "GiftGoldenFashionPanel.act"}), act_(act) {}

void GiftFashionActView::build() {
    if (const auto title = ui::ownPicture("#giftFashion/", act_.ad2())) setPicture("titlePicture", *title);
    placeShowcase();
    for (int place = 1; place <= MISSIONS; ++place) {
        // The loop variable hides the method of the same name, so the call needs "this->".
        auto& card = this->place(missionCard(place), ui::newView("GiftGoldenFashionPanel.mission"));
        const auto row = missionOf(act_, place);
        // The card is left blank but stays in place, because updateView fetches it by name for
        // each of the two places.
        if (!row) continue;
        card.setText("name", row->name());
        card.setText("desc", row->desc(), ui::color::green);
        if (const auto icon = ui::ownPicture("#giftFashion/", row->show_icon())) card.setPicture("icon", *icon);
    }
    auto& reward = place("reward", ui::newView("GiftGoldenFashionPanel.reward"));
    const config::Item prize = act_.rewards();
    reward.place("item", Node::make<GoodsItem>(GoodsModel::create(prize),
                                               GoodsItemOptions{.clickEnable = true, .isShowNum = true}));
    const auto item = gameconfig::itemVO().find(prize.typeid_);
    // An item missing from the table gives an empty name in the colour of grade 1, and the page is
    // still built.
    reward.setText("name", item ? item->name() : "", ui::goodsColor(item ? item->color() : 1));
    watch(giftGoldenFashionPanelModel().data_change, [this] { updateView(); });
    // The signal tells only of later changes, so the state already held is drawn here once.
    updateView();
}

// Where the row names too little for a showcase, its place in the layout is left as it is.
void GiftFashionActView::placeShowcase() {
    if (auto showcase = newShowcase(act_)) place("showcase", std::move(showcase));
}

void GiftFashionActView::updateView() {
    const auto* act = giftGoldenFashionPanelModel().findAct(act_.act_id());
    for (int place = 1; place <= MISSIONS; ++place) {
        auto& card = get<BaseLayer>(missionCard(place));
        const bool done =
            act && place <= act->mission_list_size() && act->mission_list(place - 1).val() == MISSION_DONE;
        card.setShown({"done"}, done);
        if (done) {
            // Looked up rather than fetched, since a mission already done at the first drawing
            // never had this button placed.
            if (auto* go = card.find<UIButton>("go")) go->setVisible(false);
            continue;
        }
        const auto row = missionOf(act_, place);
        // The jump is copied into the handler because the row ends with this pass of the loop. A
        // mission without a row gets an empty jump.
        card.place("go", ui::newYellow3Button(GO, [operate = row ? row->operate() : config::Jump{}] {
                       dispatchEvent<EventType::DO_CONFIG_EVENT>(ConfigEventArgs::of(operate));
                       // The panel closes once the jump has been sent, so that it does not cover
                       // the place the player is taken to.
                       closePanel(EventType::OPEN_CLOSE_GIFTGOLDENFASHION_PANEL);
                   }));
    }
    auto& reward = get<BaseLayer>("reward");
    // An act without a state is treated as unmet, which shows the claim button grey and disabled.
    const int32_t state = act ? act->state() : CLAIM_UNMET;
    reward.setShown({"claimed"}, state == CLAIM_CLAIMED);
    if (state == CLAIM_CLAIMED) {
        // A reward claimed before the page was first drawn has no button to hide.
        if (auto* claim = reward.find<UIButton>("claim")) claim->setVisible(false);
    } else {
        // The handler holds only the act's id, so it does not depend on the page or on the state
        // that was drawn.
        auto& claim = reward.place("claim", ui::newGreen3Button(CLAIM, [id = act_.act_id()] {
                                       GiftGoldenFashionController::m_fashion_mission_receive_tos(id);
                                   }));
        claim.kind(ButtonKind::Claims).setGrey(state == CLAIM_UNMET);
        // Grey changes the look and enable governs the taps; both follow the same test, so only a
        // reward that can be claimed sends a request.
        claim.enable(state != CLAIM_UNMET);
    }
    const int64_t end = act ? act->end_time() : 0;
    const auto show = [this](int64_t left) { setText("time", timeLeftCaption(left), ui::color::red); };
    // The former count-down must stop before the early return below, or it would go on writing its
    // old time over the ended caption.
    countDown_.stop();
    if (end <= gameGlobal().serverTime) return show(0);
    // While it runs each second rewrites the caption; at the end it is set to 0 explicitly, which
    // reads as ended.
    countDown_.until(end, {.onSecond = show, .onEnd = [show] { show(0); }});
}
