#pragma once

#include <map>

#include "engine/Node.h"

class Sprite;

/// A map's ground: the slices round the camera, over the small map stretched to stand in for those still loading.
class MapPicture : public Node {
public:
    /// `folder` ends with a slash.
    MapPicture(std::string folder, Size size);
    ~MapPicture() override;

    /// Loads the slices near this part of the map and drops those far from it.
    void show(const Rect& seen);
    /// The width of the small map over that of the map; 0 without one.
    float smallMapScale() const { return smallMapScale_; }

private:
    std::string pathOf(Cell slice) const;
    Rect boxOf(Cell slice) const;
    void load(Cell slice);

    std::string folder_;
    std::map<Cell, Sprite*> slices_;
    Sprite* overview_ = nullptr;
    float smallMapScale_ = 0;
};
