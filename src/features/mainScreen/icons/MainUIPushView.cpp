#include "config/WorldConstants.h"
#include "engine/Action.h"
#include "features/mainScreen/MainUIController.h"
#include "features/mainScreen/MainUIFrame.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/ScreenMaps.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "features/mainScreen/icons/PushViews.h"
#include "features/mainScreen/skillBar/SkillBarHooks.h"
#include "game/util/ContestMaps.h"
#include "runtime/screen/LayerManager.h"
#include "ui/controls/Buttons.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

constexpr float SLOT = 64, BOB_HEIGHT = 10, BOB_SECONDS = 1.5f, BAG_TIP_SCALE = 0.6f;
/// The strip's size as it is made, before it knows its pushes.
constexpr size_t NOMINAL_SLOTS = 4;
/// The room at its home until the frame tells it: the gap beside the joystick at 1280.
constexpr Size NOMINAL_ROOM{220, 120};
/// The rows that the home's height holds.
constexpr size_t MAX_ROWS = 2;

/// How the pushes are laid out in a room at the strip's home: in one row or two, whichever leaves them largest, each
/// slot shrunk with its bob where the room asks it. At 1280 three stand in a row at full size, four a little smaller
/// and more in two rows.
struct PushGrid {
    PushGrid(size_t pushes, const std::vector<Size>& rooms) {
        const size_t count = std::max<size_t>(pushes, 1);
        bool found = false;
        for (const Size& room : rooms) {
            for (size_t tried = 1; tried <= MAX_ROWS; ++tried) {
                const size_t across = (count + tried - 1) / tried;
                const float fits = std::min({1.f, room.width / (SLOT * static_cast<float>(across)),
                                             room.height / ((SLOT + BOB_HEIGHT) * static_cast<float>(tried))});
                if (found && fits <= scale) continue;
                found = true;
                rows = tried;
                columns = across;
                scale = fits;
            }
        }
    }

    float slot() const { return SLOT * scale; }
    float pitch() const { return (SLOT + BOB_HEIGHT) * scale; }
    Size size() const { return {slot() * static_cast<float>(columns), pitch() * static_cast<float>(rows)}; }
    /// The middle of the `index`th slot from 0, reading from the top row's left.
    Vec2 middleOf(size_t index) const {
        const size_t row = index / columns, column = index % columns;
        return {slot() * (static_cast<float>(column) + 0.5f),
                pitch() * static_cast<float>(rows - 1 - row) + slot() / 2};
    }

    size_t rows = 1;
    size_t columns = 1;
    float scale = 1;
};

constexpr int FLIGHT_Z = 100, BAG_TIP_Z = 10;

const char* getGodIconPath() {
    const auto state = callHook(skillBarHooks().getGodOfWarState);
    const bool canMerge = callHook(skillBarHooks().getIsOpenHeTi);
    if (canMerge && state == GodOfWarState::Summoned) return "#mainui/push_heti.png";
    if (state == (canMerge ? GodOfWarState::Merged : GodOfWarState::Resting)) return "#mainui/push_call.png";
    return "#mainui/push_rest.png";
}

/// Null for a type that is never shown.
const char* mainUIPushViewPictureOf(int type) {
    switch (type) {
        case PUSH_TYPE_MAIL: return "#common/push_letter.png";
        case PUSH_TYPE_GODWAR_FIELD: return "#common/push_zhushenzhanchang.png";
        case PUSH_TYPE_SKY_REDPACKET: return "#common/push_tianjianghongbao.png";
        case PUSH_TYPE_BAG_FULL: return "#common/push_beibaobuzu.png";
        case PUSH_TYPE_EXP_BEAD: return "#common/push_jingyanzhu.png";
        case PUSH_TYPE_TEAM_SUMMON: return "#common/push_teamZhaoHuan.png";
        case PUSH_TYPE_FAMILY_SUMMON: return "#common/push_familyZhaoHuan.png";
        case PUSH_TYPE_COMPOSE: return "#mainui/push_hc.png";
        case PUSH_TYPE_GOD_OF_WAR: return getGodIconPath();
        case PUSH_TYPE_REBATE: return "#mainui/push_fanli.png";
        default: return nullptr;
    }
}

std::vector<int> typesToShow() {
    std::vector<int> types;
    if (ScreenMaps::isAwayFromHomeServer()) return types;
    for (const auto& push : MainUIModel::getInstance().getPushList()) {
        if (mainUIPushViewPictureOf(push.type)) types.push_back(push.type);
    }
    return types;
}

}  // namespace

MainUIPushView::MainUIPushView()
    : PushStripPart({.size = {NOMINAL_SLOTS * SLOT, SLOT + BOB_HEIGHT}}), rooms_{NOMINAL_ROOM} {}

void MainUIPushView::build() {
    iconLayer_ = add();
    updateView();
    listenAny({EventType::CHANGED_MAP, EventType::UPDATE_MAINUI_PUSH_VIEW}, &MainUIPushView::updateView);
    watch(iconHooks().godOfWarInfo, &MainUIPushView::updateGodIcon);
    // A fly-in owed while the strip waited unseen for room plays once it is shown.
    keep(ScreenRoom::getInstance().afterArranging([this] {
        if (owedFlight_ && isShown()) showAnimation(*std::exchange(owedFlight_, std::nullopt));
    }));
}

void MainUIPushView::updateView() {
    const std::vector<int> types = typesToShow();
    std::erase_if(icons_, [&types](const auto& icon) {
        if (contains(types, icon.first)) return false;
        icon.second->getParent()->removeFromParent();
        return true;
    });
    for (const int type : types) {
        if (!iconOf(type)) createIcon(type);
    }
    shown_ = types;
    layOut();
    onMapChangedHandler();
    updateGodIcon();
}

void MainUIPushView::fitInto(std::vector<Size> rooms) {
    if (rooms.empty() || rooms == rooms_) return;
    rooms_ = std::move(rooms);
    layOut();
}

void MainUIPushView::layOut() {
    const PushGrid grid(shown_.size(), rooms_);
    for (size_t index = 0; const int type : shown_) {
        Node& slot = *iconOf(type)->getParent();
        slot.setPosition(grid.middleOf(index++));
        slot.setScale(grid.scale);
    }
    // The box holds the slots of the pushes shown, one at least, with the height of their bob, so that the room it
    // asks for is what it shows.
    if (grid.size() != getContentSize()) {
        setContentSize(grid.size());
        ScreenRoom::getInstance().moved();
    }
}

Rect MainUIPushView::drawnBox() const {
    Rect drawn = getWorldBox();
    for (const auto& [type, icon] : icons_) {
        const Node* slot = icon ? icon->getParent() : nullptr;
        const std::optional<Rect> shown = slot ? ScreenRoom::drawnBox(*icon) : std::nullopt;
        if (!shown) continue;
        // Where the icon stands in its bob, and so how far it shows at rest and at the top.
        const float rest = slot->convertToWorldSpace({0, 0}).y;
        const float now = slot->convertToWorldSpace({0, icon->getPositionY()}).y;
        const float top = slot->convertToWorldSpace({0, BOB_HEIGHT}).y;
        Rect bob = *shown;
        bob.y -= now - rest;
        bob.height += top - rest;
        drawn = drawn.united(bob);
    }
    return drawn;
}

UIButton& MainUIPushView::createIcon(int type) {
    auto& icon =
        iconLayer_->add().addChild(ui::newCustomButton(mainUIPushViewPictureOf(type), [this, type] { click(type); }));
    icon.setName("push" + std::to_string(type));
    icon.runAction(act::repeatForever(
        act::sequence(act::moveBy(BOB_SECONDS, {0, BOB_HEIGHT}), act::moveBy(BOB_SECONDS, {0, -BOB_HEIGHT}))));
    if (type == PUSH_TYPE_BAG_FULL) {
        ui::addChild(icon, ui::newGuideTip({.dir = 5, .noBigLight = true}), icon.getCenter() + Vec2(0, 4),
                     anchor::CENTER, BAG_TIP_Z)
            .setScale(BAG_TIP_SCALE);
    }
    if (type == PUSH_TYPE_GODWAR_FIELD) isShowEff_ = true;
    icons_[type] = icon;
    return icon;
}

UIButton* MainUIPushView::iconOf(int type) const {
    return valueOr(icons_, type).get();
}

void MainUIPushView::click(int type) {
    const auto& pushes = MainUIModel::getInstance().getPushList();
    const auto* push = findIf(pushes, [type](const MainUIPush& listed) { return listed.type == type; });
    if (!push || !push->callback) return;
    if (type == PUSH_TYPE_GOD_OF_WAR) {
        const int64_t now = gameGlobal().serverTime;
        if (lastGodClick_ && now - *lastGodClick_ <= 1) return NotifyOnScreen::add("操作太频繁了，请稍候!");
        lastGodClick_ = now;
    }
    // A copy, since the callback may remove its push.
    const auto callback = push->callback;
    callback();
}

void MainUIPushView::onMapChangedHandler() {
    iconLayer_->setVisible(!GameUtil::inKuaFu1V1Map());
    if (gameGlobal().map.mapId == MAIN_CITY_MAP_ID && std::exchange(isShowEff_, false))
        showAnimationDelay(PUSH_TYPE_GODWAR_FIELD);
}

void MainUIPushView::showAnimationDelay(int type) {
    UIButton* icon = iconOf(type);
    if (!icon) return;
    icon->setVisibleEnable(false);
    icon->runAfter(1, [this, type] { showAnimation(type); });
}

/// The push flies in from the icon of the activity that it comes from.
void MainUIPushView::showAnimation(int type) {
    if (!iconOf(type)) return;
    // The strip waits unseen while the screen has no room for it (under the level gift): the icon then flies in once
    // it is shown. Before, it flew across the icons to where nothing was seen, and came to rest unseen.
    if (!isShown()) {
        owedFlight_ = type;
        return;
    }
    const Handle<UIButton> icon = icons_.at(type);
    auto* screen = MainUIController::getMainUIView();
    const ScreenButton source = screen ? screen->getActivityViewBtnByKey("domiante") : ScreenButton();
    if (!source) return icon->setVisibleEnable(true);

    Node& layer = LayerManager::topLayer();
    const Vec2 start = layer.convertToNodeSpace(source.position) - Vec2(40, 0);
    const Vec2 end = layer.convertToNodeSpace(ScreenButton(icon.get()).position);
    auto& flyer = ui::addChild(layer, ui::newSpr(mainUIPushViewPictureOf(type)), start, anchor::CENTER, FLIGHT_Z);
    flyer.setName("pushFlight");
    flyer.setOpacity(0);
    flyer.runAction(act::sequence(
        act::parallel(act::fadeIn(0.2f), act::bezierTo(1.8f, {end.x - 100, start.y}, {start.x, end.y + 50}, end)),
        act::call([icon] {
            if (icon) icon->setVisibleEnable(true);
        }),
        act::removeSelf()));
}

void MainUIPushView::updateGodIcon() {
    if (UIButton* icon = iconOf(PUSH_TYPE_GOD_OF_WAR)) icon->changeBtnImg({getGodIconPath()});
}
