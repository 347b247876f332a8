#pragma once

#include "artgen/maps/Terrain.h"

namespace artgen {

/// Paints what lies flat: repeating textures, one over the other, whose edges follow the grid smoothly.
class Ground {
public:
    explicit Ground(const Terrain& terrain);
    /// `left` and `top` are the slice's place in the map.
    void paint(Canvas& slice, int left, int top) const;

    struct Edge {
        /// How far noise moves the edge and how wide it blends, both as parts of a cell.
        float wobble, softness;
        /// How much darker it is along the edge.
        float rim;
    };

private:
    struct Layer {
        Canvas texture;
        Edge edge;
        /// How much of each cell the layer covers, with a margin of one cell all round.
        std::vector<float> cover;
    };

    std::vector<float> coverOf(std::string_view letters, bool rounded) const;
    void lay(const Layer& layer, Canvas& slice, int left, int top) const;
    void dapple(Canvas& slice, int left, int top) const;

    const Terrain& terrain_;
    std::vector<Layer> layers_;
};

}  // namespace artgen
