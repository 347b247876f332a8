/*
 * Builds and draws the map around the own role: ground picture, terrain, portals, NPCs and the
 * elements standing on it. preEnterMap swaps the map through loadMap, places the role and then
 * asks the controller for entry. Each frame, update advances the elements first and points the
 * camera afterwards, so that it follows this frame's position; the camera's rectangle then decides
 * which elements are in view. Two path searches hold the same terrain and must be changed
 * together.
 */
#include "game/scene/SceneView.h"

#include "base/Containers.h"
#include "base/Log.h"
#include "config/MapGrid.h"
#include "config/WalkCells.h"
#include "config/derived/Maps.h"
#include "config/derived/Placements.h"
#include "engine/Shapes.h"
#include "engine/Stage.h"
#include "game/animation/Effects.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/MapInput.h"
#include "game/scene/MapPicture.h"
#include "game/scene/SceneController.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "game/scene/elements/NpcElement.h"
#include "platform/MCAstar.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapClientVO.h"
#include "tables/npcBaseVo.h"
#include "ui/basics/Colors.h"

namespace {

/// The camera looks at the role's waist.
constexpr Vec2 CAMERA_LIFT{0, 40};
/// How far outside the screen an element's feet may be while some of it shows.
constexpr float VIEW_MARGIN_SIDE = 160, VIEW_MARGIN_BELOW = 300, VIEW_MARGIN_ABOVE = 60;
/// Dressing is spread over frames, so that a crowd does not stall the entry into a map.
constexpr int APPEARANCES_PER_FRAME = 8;
/// Drops and the dead lie under everything that stands.
constexpr int LYING_Z = -100000;
constexpr float PICK_HALF_WIDTH = 60, PORTAL_NAME_HEIGHT = 170;
const TextStyle PORTAL_NAME_STYLE{.fontSize = 20, .color = ui::color::blue, .outline = 2};

int slicesFor(float pixels, int sliceSide) {
    return static_cast<int>(std::ceil(pixels / static_cast<float>(sliceSide)));
}

MapRecord recordOf(gameconfig::mapClientVORow row, const MapGrid& grid, float smallMapScale) {
    const Size size = grid.pixelSize();
    return {.mapId = row.mapId(),
            .name = row.mapName(),
            .width = static_cast<int>(size.width),
            .height = static_cast<int>(size.height),
            .titleCol = grid.columns(),
            .titleRow = grid.rows(),
            .xSliceNum = slicesFor(size.width, MapRecord::MAP_SLICE_WIDTH),
            .ySliceNum = slicesFor(size.height, MapRecord::MAP_SLICE_HEIGHT),
            .xClientSliceNum = slicesFor(VisibleRect::width(), MapRecord::CLIENT_SLICE_WIDTH) + 1,
            .yClientSliceNum = slicesFor(VisibleRect::height(), MapRecord::CLIENT_SLICE_HEIGHT) + 1,
            .ssscale = smallMapScale};
}

/// The names that the first frame of a map draws, its portals' and its NPCs', rasterised in spare time while the map
/// before it is shown, as its small map is decoded.
void prepareNamesAhead(int64_t mapId) {
    for (const auto& exit : gameconfig::mapTransferByMap()[mapId]) {
        if (const auto target = gameconfig::mapClientVO().find(exit.childMapId()))
            Label::prepareAhead(target->mapName(), PORTAL_NAME_STYLE);
    }
    for (const auto& placement : gameconfig::elementmapallnpc()[mapId]) {
        if (const auto npc = gameconfig::npcBaseVo().find(placement.id()))
            ElementHeadCharacterNode::prepareNameAhead(npc->name());
    }
}

void addNpcsOf(int64_t mapId) {
    for (const auto& placement : gameconfig::elementmapallnpc()[mapId]) {
        auto npc = std::make_unique<NpcElement>();
        npc->updateData({placement.id(), gameconfig::cellOf(placement)});
        ElementsManager::addNpc(std::move(npc));
    }
}

/// Where the screen begins along one axis: it stays within the map, or has a small map in its middle.
float cameraStart(float focus, float screen, float map) {
    // With a map of 2000 and a screen of 800, a focus of 1900 gives 1200, not 1500. A map of 600
    // starts at -100, with equal borders. It needs its own branch, as clamp must not get an upper
    // bound below its lower one.
    return std::round(map <= screen ? (map - screen) / 2 : std::clamp(focus - screen / 2, 0.f, map - screen));
}

bool canBePicked(const SceneElement& element) {
    const bool isRetinue = element.mdata.roleid > 0 && !element.isRealMonster;
    return element.isInView() && !element.isHidden() && !element.isDead && !isRetinue &&
           element.eletype != ElementsManager::TYPE_OTHERS;
}

}  // namespace

SceneView::SceneView() : terrain_(std::make_unique<PathFinder>()) {
    root_ = LayerManager::sceneLayer().add<Node>();
    root_->setName("sceneView");
    root_->add<MapInput>();
    map_ = root_->add<Node>();
    // Drawn from back to front: the ground picture at -1, then low_, elements_, heads_ and high_.
    // arrangeElements changes the order within elements_ alone, so names stay above every figure.
    low_ = map_->addChild(Node::create(), 0);
    elements_ = map_->addChild(Node::create(), 2);
    heads_ = map_->addChild(ElementHeadCharacterNode::createLayer(), 3);
    high_ = map_->addChild(Node::create(), 4);
    me_ = static_cast<MyPlayer&>(addElement(std::make_unique<MyPlayer>()));
    // Where the own head meets another, it is the one read whole.
    me_->headCharacterNode->standInFront();
    me_->id = dataGlobal().myId;
    me_->setPosition(gridToPixel_22(me_->lastCell));
    root_->scheduleUpdate(guard([this](float dt) { update(dt); }));
}

SceneView::~SceneView() {
    if (auto* data = DataGlobal::existing()) data->isSceneViewExit = true;
}

void SceneView::preEnterMap(int64_t mapId, int tx, int ty) {
    // For a map without a grid, loadMap gives up before it clears anything: the role and the old
    // map stay as they are, yet the entry is still requested.
    if (loadMap(mapId)) {
        me_->placeAt(toCell(tx, ty));
        lookAtMyPlayer();
    }
    SceneController::getInstance().requestEntry(mapId);
}

bool SceneView::loadMap(int64_t mapId) {
    const MapGrid* grid = MapGrid::ofMap(mapId);
    if (!grid) {
        logWarning("map {} has no row", mapId);
        return false;
    }
    // Must come before the terrain is dealt with: a map on the same grid keeps its terrain, and
    // gate cells left shut would stay shut on it.
    hook_map(gameGlobal().map.mapId, true);
    me_->resumeNormal();
    ElementsManager::clearLockedTarget();
    ElementsManager::removeAllElements();
    ElementsManager::resetMonsterPosition();
    ElementsManager::resetcell();
    low_->removeAllChildren();
    high_->removeAllChildren();

    const auto row = gameconfig::mapClientVO().at(mapId);
    // Maps that share a grid keep the picture and the terrain; the record, the portals and the
    // NPCs are made anew.
    if (grid != grid_) {
        // Freeing the old ground's pictures takes milliseconds that the frame which shows the new one lacks: it
        // goes in the next frame, out of sight meanwhile.
        if (picture_) Stage::getInstance().nextFrame(*root_, [old = std::shared_ptr<Node>(picture_->detach())] {});
        picture_ =
            map_->addChild(std::make_unique<MapPicture>(MapPicture::folderOf(row.mapUrl()), grid->pixelSize()), -1);
        setTerrain(*grid);
    }
    gameGlobal().map = recordOf(row, *grid, picture_->smallMapScale());
    showPortals(mapId);
    addNpcsOf(mapId);
    return true;
}

void SceneView::setTerrain(const MapGrid& grid) {
    DudadodMcm cells = walkCellsOf(grid);
    // terrain_ gets its cells before they are moved into MCAstar; the other way round it would be
    // given a moved-from object. grid_ keeps a pointer, so the grid has to outlive its use here.
    terrain_->setMap(cells);
    MCAstar::getInstance().setMap(std::move(cells));
    grid_ = &grid;
}

// Needs picture_ to be set and low_ and high_ to be cleared, since it adds effects and labels
// without removing the last map's. An exit whose target has no row gets neither portal nor label.
void SceneView::showPortals(int64_t mapId) {
    portals_.clear();
    std::vector<std::string> nextGrounds;
    for (const auto& exit : gameconfig::mapTransferByMap()[mapId]) {
        const auto target = gameconfig::mapClientVO().find(exit.childMapId());
        if (!target) continue;
        nextGrounds.push_back(MapPicture::folderOf(target->mapUrl()));
        portals_.push_back(
            {toCell(exit.childMapX(), exit.childMapY()), exit.childMapId(), toCell(exit.tar_tx(), exit.tar_ty())});
        const Vec2 foot = gridToPixel_22(portals_.back().cell);
        AnimationManager::showEffect("turn", *low_, {.position = foot, .scale = 1.4f});
        AnimationManager::showEffect("portal", *low_, {.position = foot});
        high_->add<Label>(target->mapName(), PORTAL_NAME_STYLE).setPosition(foot + Vec2(0, PORTAL_NAME_HEIGHT));
        prepareNamesAhead(target->mapId());
    }
    picture_->decodeAhead(nextGrounds);
}

const Portal* SceneView::portalAt(Cell cell) const {
    // A cell at distance 1 counts as well as the portal's own. The pointer leads into portals_,
    // which the next showPortals clears.
    return findIf(portals_, [cell](const Portal& portal) { return getGridDistance(cell, portal.cell) <= 1; });
}

std::optional<std::vector<Cell>> SceneView::findWay(Cell from, Cell to) {
    auto way = MCAstar::getInstance().findPath(from, to);
    return way ? way : terrain_->findPath(from, to);
}

// The head moves out of the element into the shared heads_ layer, so that no figure covers a name.
// Starting out of view leaves it to arrangeElements to let the element appear within the frame's
// quota.
SceneElement& SceneView::addElement(std::unique_ptr<SceneElement> element) {
    SceneElement& added = elements_->addChild(std::move(element));
    heads_->addChild(added.headCharacterNode->detach());
    added.setInView(false);
    return added;
}

// The head hangs in heads_, not under the element, and would stay on screen unless it were removed
// too; it goes first, while the element surely still exists.
void SceneView::removeElement(SceneElement& element) {
    if (element.headCharacterNode) element.headCharacterNode->remove();
    element.removeFromParent();
}

SceneElement* SceneView::elementAt(Vec2 world) {
    const Vec2 point = map_->convertToNodeSpace(world);
    SceneElement *foremost = nullptr, *named = nullptr;
    // Runs to the end without stopping, so of several bodies under the point the last child wins;
    // a body anywhere beats a name tag.
    for (Node* child : elements_->getChildren()) {
        auto& element = static_cast<SceneElement&>(*child);
        const Vec2 local = point - element.getPosition();
        if (&element == me_.get() || !canBePicked(element)) continue;
        if (std::abs(local.x) <= PICK_HALF_WIDTH && element.bodyBox().contains(local)) foremost = &element;
        // An NPC's name is what the player reads to find it, and its tag stands clear above its figure.
        const auto tag = element.eletype == ElementsManager::TYPE_NPC ? element.tagBox() : std::nullopt;
        if (tag && tag->contains(local)) named = &element;
    }
    return foremost ? foremost : named;
}

Cell SceneView::cellAt(Vec2 world) const {
    return pixelToGrid_22(map_->convertToNodeSpace(world));
}

Vec2 SceneView::worldPointOf(Cell cell) const {
    return map_->convertToWorldSpace(gridToPixel_22(cell));
}

void SceneView::update(float dt) {
    for (Node* child : elements_->getChildren()) {
        if (!child->isRemoved()) static_cast<SceneElement*>(child)->advance(dt);
    }
    lookAtMyPlayer();
}

void SceneView::lookAtMyPlayer() {
    if (!grid_) return;
    const Size screen = VisibleRect::size(), map = grid_->pixelSize();
    const Vec2 focus = me_->getPosition() + CAMERA_LIFT;
    const Rect seen({cameraStart(focus.x, screen.width, map.width), cameraStart(focus.y, screen.height, map.height)},
                    screen);
    map_->setPosition(-seen.origin());
    picture_->show(seen);
    arrangeElements(seen);
}

void SceneView::arrangeElements(const Rect& seen) {
    // Positions are those of the feet: a figure whose feet are below the screen's lower edge may
    // still reach up into it, while one above the upper edge soon stands clear, hence the uneven
    // margins.
    const Rect near(seen.x - VIEW_MARGIN_SIDE, seen.y - VIEW_MARGIN_BELOW, seen.width + 2 * VIEW_MARGIN_SIDE,
                    seen.height + VIEW_MARGIN_BELOW + VIEW_MARGIN_ABOVE);
    int appearances = 0;
    for (Node* child : elements_->getChildren()) {
        auto& element = static_cast<SceneElement&>(*child);
        const bool isMe = &element == me_.get();
        bool inView = near.contains(element.getPosition());
        // With 20 newcomers near, 8 appear in this frame; the rest are set out of view and tried
        // again in the next ones, 8 and then 4. The own role does not wait.
        if (inView && !element.hasAppeared() && !isMe) inView = ++appearances <= APPEARANCES_PER_FRAME;
        element.setInView(inView);
        if (!inView) continue;
        // On one row the own role stands in front.
        const int depth = -2 * static_cast<int>(element.getPositionY()) + (isMe ? 1 : 0);
        // Feet at 100 give a depth of -200, or -199 for the own role, and feet at 101 give -202:
        // who stands lower is drawn in front, and the doubling leaves the own role a place between
        // rows. Adding LYING_Z keeps that order among the lying.
        element.setZOrder(depth + (element.isDead || element.eletype == ElementsManager::TYPE_DROP ? LYING_Z : 0));
    }
}

void SceneView::updateTitleForTest(Cell cell, bool taken) {
    const std::string name = fmt::format("cell {},{}", cell.x, cell.y);
    // The name is the mark's key: removing it first keeps a repeated call from stacking a second
    // mark on the cell.
    low_->removeChildByName(name);
    if (!taken) return;
    auto& mark =
        low_->add<ColorLayer>(ui::color::red.withAlpha(90), Size(MapRecord::TILE_WIDTH, MapRecord::TILE_HEIGHT));
    mark.setName(name);
    mark.setAnchorPoint(anchor::CENTER);
    mark.setPosition(gridToPixel_22(cell));
}
