/*
 * Lists grade bands on the left of a pairing with idle maps, and lets the role enter the map of
 * the selected band. Selecting a row runs setHighlight, which stores the map id that the enter
 * button later uses. Bands and maps are matched by position alone, so the order of the config rows
 * has to follow BANDS.
 */
#include "features/instances/singleMaps/GuaJiFBMapView.h"

#include <fmt/format.h>

#include "config/derived/Instances.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneModule.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/mapClientVO.h"
#include "ui/lists/ScrollView.h"
#include "ui/lists/TableView.h"

namespace {

constexpr int64_t SAFE_IDLE_MAPS = 1002;
// An icon and its gap together take 93.
constexpr float DROP_GAP = 93 - GoodsItem::SIZE;

struct Band {
    const char* name;
    const char* condition;
    int lowest, highest;

    bool holds(int grade) const { return grade >= lowest && grade <= highest; }
};

constexpr Band BANDS[] = {
    {"【低级地图】", "0-10转", 0, 10},   {"【中级地图】", "11-18转", 11, 18}, {"【高级地图】", "19-26转", 19, 26},
    {"【仙级地图】", "27-34转", 27, 34}, {"【神级地图】", "35-42转", 35, 42}, {"【圣级地图】", "43-50转", 43, 50},
};

/// A band without an idle map is not listed.
const std::vector<gameconfig::dabaoFbVORow>& idleMaps() {
    return gameconfig::dabaoFbVO3()[SAFE_IDLE_MAPS];
}

// The shorter of the two lists sets the count, so a row index is valid in both.
int bandCount() {
    return static_cast<int>(std::min(std::size(BANDS), idleMaps().size()));
}

// Gives a row counted from 1. Grade 20 falls in the third band and gives 3, or 1 if only two maps
// are configured. Grade 51 fits no band: find_if returns the end, the index becomes 7, and the
// result is again 1.
int bandOfRole() {
    const auto held = std::ranges::find_if(BANDS, [](const Band& band) { return band.holds(myRole().grade()); });
    const int index = static_cast<int>(held - std::begin(BANDS)) + 1;
    return index <= bandCount() ? index : 1;
}

}  // namespace

void GuaJiFBMapView::build() {
    setTitleTxt("挂机地图");
    place("enterBtn", ui::newGreen1Button("进入地图", [this] {
              if (!gameconfig::mapClientVO().find(mapId_)) return;
              SceneModule::startChangeMap(mapId_);
              onCloseClickedHandler();
          }));
    place("list", ui::newSimpleTableview({
                      .cell = "GuaJiFBMapView.row",
                      .count = bandCount(),
                      .defaultIndex = bandOfRole(),
                      .updateCell = [](TableCell& cell, int index) { cell.setText("name", BANDS[index - 1].name); },
                      .onSelect = [this](int index) { setHighlight(index); },
                  }));
}

// The row counts from 1, while BANDS and the maps count from 0.
void GuaJiFBMapView::setHighlight(int row) {
    const Band& band = BANDS[row - 1];
    const auto& map = idleMaps().at(row - 1);
    mapId_ = map.mapId();
    const bool isInBand = band.holds(myRole().grade());
    setText("condition", band.condition, ui::metColor(isInBand));
    get<UIButton>("enterBtn").setGrey(!isInBand);

    ItemList drops;
    for (const int64_t typeId : map.desc()) drops.push_back({typeId, 1});
    place("drops", ui::newScrollview(ui::newRewardStrip(drops, {.gap = DROP_GAP}), {ui::Direction::Horizontal}));
}
