/*
 * Turns every grid file of a folder into a job that paints one map. The job builds the ground and
 * the scenery once, then goes through the map slice by slice: ground first, scenery over it, then
 * the slice is saved and shrunk into its part of the small picture. What stands on a cell is
 * chosen by dice seeded from the cell's place, so repeated runs furnish a map alike.
 */
#include "artgen/maps/Maps.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "artgen/canvas/Dice.h"
#include "artgen/maps/Ground.h"
#include "artgen/maps/Props.h"

namespace artgen {
namespace {

constexpr int SLICE_WIDTH = 720, SLICE_HEIGHT = 480;
constexpr double SMALL_WIDTH = 640, SMALL_HEIGHT = 416;
constexpr int VARIANTS = 6;

/// Everything that stands on a map, from the back to the front.
class Scenery {
public:
    // The sort lets whatever stands further down the map be painted later and so hide what is
    // behind it. Being stable, it keeps row and column order for equal feet.
    explicit Scenery(const Terrain& terrain) : terrain_(terrain) {
        for (int row = 0; row < terrain.rows(); ++row) {
            for (int column = 0; column < terrain.columns(); ++column) furnish(column, row);
        }
        std::ranges::stable_sort(placed_, {}, [](const Placed& placed) { return placed.foot.y; });
    }

    void paint(Canvas& slice, Point corner) const {
        for (const auto& [prop, foot] : placed_) {
            const Point at = foot - prop->foot - corner;
            const bool seen = at.x < SLICE_WIDTH && at.y < SLICE_HEIGHT && at.x + prop->picture.width() > 0 &&
                              at.y + prop->picture.height() > 0;
            if (seen) slice.draw(prop->picture, {std::round(at.x), std::round(at.y)});
        }
    }

private:
    struct Placed {
        // Points into props_, which works because a std::map does not move its entries when others
        // are added.
        const Prop* prop;
        Point foot;
    };

    /// Props of one name share a picture.
    void place(const std::string& name, Point foot, const std::function<Prop(uint64_t seed)>& draw) {
        // Only the first use of a name calls `draw`, with a seed made from the name. Whatever
        // changes the picture within one map must therefore be part of the name; the climate need
        // not be, as a map has just one.
        auto known = props_.find(name);
        if (known == props_.end()) known = props_.emplace(name, draw(hashOf(name))).first;
        placed_.push_back({&known->second, foot});
    }

    /// Trees and crags are wider than a cell: in a clump, every fourth cell has one.
    bool carriesLargeProp(int column, int row) const {
        // Takes even columns in row 0, odd ones in row 2, even ones again in row 4, and none in
        // odd rows.
        const auto onLattice = [](int x, int y) { return y % 2 == 0 && (x + y / 2) % 2 == 0; };
        const char cell = terrain_.at(column, row);
        if (onLattice(column, row)) return true;
        const bool atFront = terrain_.at(column, row + 1) != cell;
        // A clump's front cell gets a prop as well, so that its front edge has no gaps, unless the
        // cell right behind already carries one. In a clump of rows 2 and 3, column 1 has its prop
        // in row 2 and column 0 in row 3.
        return atFront && !(terrain_.at(column, row - 1) == cell && onLattice(column, row - 1));
    }

    void furnish(int column, int row) {
        // The foot and the variant are rolled for every cell before its kind is looked at. An
        // extra roll among them would change the scenery of all maps.
        Dice dice(scramble(column * 4096 + row));
        const Climate& climate = terrain_.climate();
        const char cell = terrain_.at(column, row);
        const Point foot{(column + 0.5) * CELL_WIDTH + dice.between(-11, 11),
                         (row + 0.6) * CELL_HEIGHT + dice.between(-5, 5)};
        const int variant = dice.below(VARIANTS);
        const auto rock = [&](double size) {
            place(fmt::format("rock {} {}", size, variant), foot,
                  [&](uint64_t seed) { return rockProp(climate.rock, size, climate.name == "snow", seed); });
        };
        if (cell == 'H') {
            placeHouse(column, row);
        } else if (cell == '#' && climate.masonry) {
            placeWall(column, row);
        } else if (cell == 'T' ? carriesLargeProp(column, row) : cell == '^' && dice.chance(0.06)) {
            // The chance serves as an index: entry 1 of the climate's trees is the rare one,
            // except on 's' ground, where it comes up seven times in ten.
            const Tree tree = climate.trees[dice.chance(terrain_.groundAt(column, row) == 's' ? 0.7 : 0.1)];
            place(fmt::format("tree {} {}", static_cast<int>(tree), variant), foot,
                  [&](uint64_t seed) { return treeProp(tree, seed); });
        } else if (cell == '#' || cell == '^') {
            // Reached by a '^' cell too when its roll for a tree fails. The large size needs the
            // same letter behind it, so the back row of a clump keeps to small rocks.
            rock(carriesLargeProp(column, row) && terrain_.at(column, row - 1) == cell ? 52 : 34);
        } else if (cell == ',' && dice.chance(0.035)) {
            place(fmt::format("flowers {}", variant), foot,
                  [&](uint64_t seed) { return flowerProp(climate.grass, seed); });
        } else if (cell == '.' && climate.molten && dice.chance(0.03)) {
            place(fmt::format("fissure {}", variant), foot,
                  [&](uint64_t seed) { return fissureProp(climate.water, seed); });
        } else if ((cell == '.' || cell == ':' || cell == '*') && dice.chance(0.02)) {
            rock(7);
        }
    }

    /// A house is placed from the left end of its plot's front row.
    void placeHouse(int column, int row) {
        const auto isHouse = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < terrain_.columns() && y < terrain_.rows() && terrain_.at(x, y) == 'H';
        };
        // Of all the cells in a plot only the front left one gets past this, so the house is
        // placed once. For a plot in columns 4 to 6 and rows 2 to 3 that is column 4, row 3,
        // giving wide = 3 and deep = 2. Only the front row and the left column are measured.
        if (isHouse(column - 1, row) || isHouse(column, row + 1)) return;
        int wide = 1, deep = 1;
        while (isHouse(column + wide, row)) ++wide;
        while (isHouse(column, row - deep)) ++deep;
        place(fmt::format("house {} {} {}", wide, deep, scramble(column * 4096 + row) % VARIANTS),
              {(column + wide / 2.0) * CELL_WIDTH, (row + 1.0) * CELL_HEIGHT},
              [&](uint64_t seed) { return houseProp(wide * CELL_WIDTH, deep * CELL_HEIGHT, seed); });
    }

    void placeWall(int column, int row) {
        const auto isWall = [&](int dx, int dy) { return terrain_.at(column + dx, row + dy) == '#'; };
        const WallJoins joins{isWall(-1, 0), isWall(1, 0), isWall(0, -1), isWall(0, 1)};
        // Two blocks one above the other still count as a pillar: the upper one places nothing and
        // the lower one places it. From three in a column on, each block sees another one two
        // cells away or has both neighbours, and becomes wall.
        if (!joins.left && !joins.right && !(joins.above && joins.below) && !isWall(0, 2) && !isWall(0, -2)) {
            // A lone block is a pillar.
            if (!joins.below)
                place("pillar", {(column + 0.5) * CELL_WIDTH, (row + 0.3) * CELL_HEIGHT},
                      [](uint64_t) { return pillarProp(); });
            return;
        }
        place(fmt::format("wall {} {} {} {}", joins.left, joins.right, joins.above, joins.below),
              {(column + 0.5) * CELL_WIDTH, (row + 1.0) * CELL_HEIGHT},
              [&](uint64_t) { return wallProp(terrain_.climate().rock, joins); });
    }

    const Terrain& terrain_;
    std::map<std::string, Prop> props_;
    std::vector<Placed> placed_;
};

/// Fills the slice's part of the small picture, each pixel with the mean of sixteen samples.
void shrinkInto(Canvas& small, double scale, const Canvas& slice, Point corner) {
    // One slice's end and the next one's start come from the same sum, so each small pixel is
    // filled by exactly one slice.
    const auto edge = [&](double pixels, int limit) {
        return std::min(static_cast<int>(std::ceil(pixels * scale)), limit);
    };
    const auto sample = [&](int at, int step, double origin, int size) {
        // The 0.01 keeps a quotient that falls just short of a whole number from dropping to the
        // pixel before. At a scale of 1/3, pixel 10 of the first slice samples 30, 30, 31 and 32.
        return std::min(static_cast<int>((at + step / 4.0) / scale - origin + 0.01), size - 1);
    };
    for (int y = edge(corner.y, small.height()); y < edge(corner.y + SLICE_HEIGHT, small.height()); ++y) {
        const uint32_t* rows[4];
        for (int step = 0; step < 4; ++step) rows[step] = slice.row(sample(y, step, corner.y, SLICE_HEIGHT));
        for (int x = edge(corner.x, small.width()); x < edge(corner.x + SLICE_WIDTH, small.width()); ++x) {
            uint32_t redAndBlue = 0, green = 0;
            for (int step = 0; step < 16; ++step) {
                const uint32_t pixel = rows[step / 4][sample(x, step % 4, corner.x, SLICE_WIDTH)];
                // Sixteen times 255 is 4080, or 12 bits, so the sum of blue stays clear of red.
                redAndBlue += pixel & 0xff00ff;
                green += pixel & 0xff00;
            }
            small.row(y)[x] = 0xff000000 | (redAndBlue >> 4 & 0xff00ff) | (green >> 4 & 0xff00);
        }
    }
}

void paintMap(const std::string& grid, const fs::path& folder) {
    const Terrain terrain(grid);
    // Ground and Scenery keep references to the terrain, so it has to be declared before them.
    const Ground ground(terrain);
    const Scenery scenery(terrain);
    const int width = terrain.columns() * CELL_WIDTH, height = terrain.rows() * CELL_HEIGHT;
    if (width % SLICE_WIDTH || height % SLICE_HEIGHT)
        throw std::runtime_error("the grid is not a whole number of slices");
    // The tighter limit decides, which keeps the proportions. A map of a single slice gets 416 /
    // 480, and so a picture of 624 by 416.
    const double scale = std::min(SMALL_WIDTH / width, SMALL_HEIGHT / height);
    Canvas small(static_cast<int>(std::lround(width * scale)), static_cast<int>(std::lround(height * scale)));
    Canvas slice(SLICE_WIDTH, SLICE_HEIGHT);
    for (int top = 0; top < height; top += SLICE_HEIGHT) {
        for (int left = 0; left < width; left += SLICE_WIDTH) {
            const Point corner{1.0 * left, 1.0 * top};
            ground.paint(slice, left, top);
            scenery.paint(slice, corner);
            // Named by row, then column: 1_0.jpg is the first slice of the second row.
            slice.save(folder / fmt::format("{}_{}.jpg", top / SLICE_HEIGHT, left / SLICE_WIDTH));
            shrinkInto(small, scale, slice, corner);
        }
    }
    small.save(folder / "map.jpg");
}

}  // namespace

void addMapJobs(const fs::path& folder, std::vector<Job>& jobs) {
    for (const auto& file : filesIn(folder, ".txt")) {
        const std::string name = "map/image/" + file.stem().string(), grid = readFile(file);
        // The job runs after this loop has ended, so it holds its own copies of the name and the
        // grid.
        jobs.push_back({name, grid, [name, grid](const fs::path& out) { paintMap(grid, out / name); }});
    }
}

}  // namespace artgen
