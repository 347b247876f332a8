#pragma once

#include "base/Singleton.h"
#include "engine/Node.h"

class MapGrid;
class MapPicture;
class MyPlayer;
class PathFinder;
class SceneElement;

struct Portal {
    Cell cell;
    int64_t tar_Map = 0;
    Cell arrival;
};

/// The map on the screen: its picture, portals and elements, under a camera that follows the own role.
class SceneView : public Singleton<SceneView>, public Owner {
public:
    SceneView();
    ~SceneView() override;

    /// Shows the map round that cell and asks the server to let the role into the world.
    void preEnterMap(int64_t mapId, int tx, int ty);
    /// Replaces the map, its portals and NPCs, and fills the map record. False for a map without a row.
    bool loadMap(int64_t mapId);

    /// Null before the first map.
    const MapGrid* grid() const { return grid_; }
    const std::vector<Portal>& allTruns() const { return portals_; }
    /// The portal on this cell or next to it.
    const Portal* portalAt(Cell cell) const;
    /// As MCAstar does, but through other roles when there is no way round them.
    std::optional<std::vector<Cell>> findWay(Cell from, Cell to);

    /// The whole view, which may be shaken.
    Node& root() { return *root_; }
    // These three measure in map pixels. What is added to the two layers goes with the map.
    Node& map() { return *map_; }
    Node& lowLayer() { return *low_; }    ///< on the ground
    Node& highLayer() { return *high_; }  ///< above figures and names

    MyPlayer& myPlayer() { return *me_; }
    SceneElement& addElement(std::unique_ptr<SceneElement> element);
    void removeElement(SceneElement& element);
    /// The foremost element under a point of the screen, other than the own role; where no figure is, the NPC whose
    /// name (its head tag) is.
    SceneElement* elementAt(Vec2 world);
    Cell cellAt(Vec2 world) const;
    /// Where the middle of a cell is on the screen.
    Vec2 worldPointOf(Cell cell) const;
    /// Moves the camera to the role without waiting for the next frame.
    void lookAtMyPlayer();

    /// Closes the enemy camp's gate on a battle map whose gates the tables give, so that no walk leads through it, or
    /// opens it once it has fallen. A new map opens every gate.
    void hook_map(int64_t mapId, bool opened);

    /// A developer's mark on a cell that is taken.
    void updateTitleForTest(Cell cell, bool taken);

private:
    void update(float dt);
    void setTerrain(const MapGrid& grid);
    void showPortals(int64_t mapId);
    void arrangeElements(const Rect& seen);

    Handle<Node> root_, map_, low_, elements_, heads_, high_;
    Handle<MapPicture> picture_;
    Handle<MyPlayer> me_;
    const MapGrid* grid_ = nullptr;
    std::unique_ptr<PathFinder> terrain_;
    std::vector<Portal> portals_;
    std::vector<Cell> closedGates_;
};
