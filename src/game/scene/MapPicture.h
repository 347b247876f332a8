#pragma once

#include <map>
#include <vector>

#include "engine/Node.h"

class Sprite;

/// A map's ground: the slices round the camera, over the small map stretched to stand in for those still loading.
class MapPicture : public Node {
public:
    /// `folder` ends with a slash.
    MapPicture(std::string folder, Size size);
    ~MapPicture() override;

    /// Where a map's slices and small map lie, ending with a slash.
    static std::string folderOf(std::string_view mapUrl);
    /// The map's small picture, which the world map shows too.
    static std::string smallMapOf(std::string_view mapUrl);
    /// Holds the small maps in these folders, of the maps that may be entered next, decoded on worker threads while
    /// this ground is shown, so that the frame that enters one only takes it over; lets go of those held before.
    /// They take the room of the pictures decoded ahead, and give it up first to the pictures in use: one let go is
    /// decoded again once there is room. Without a window nothing is decoded ahead: the frame that first shows a
    /// picture decodes it.
    void decodeAhead(const std::vector<std::string>& folders);

    /// Loads the slices near this part of the map and drops those far from it.
    void show(const Rect& seen);
    /// The width of the small map over that of the map; 0 without one.
    float smallMapScale() const { return smallMapScale_; }

private:
    std::string pathOf(Cell slice) const;
    Rect boxOf(Cell slice) const;
    void load(Cell slice);
    void letGoOfAhead();

    std::string folder_;
    std::map<Cell, Sprite*> slices_;
    Sprite* overview_ = nullptr;
    float smallMapScale_ = 0;
    /// Held in the texture cache.
    std::vector<std::string> ahead_;
};
