#include "config/InstanceMaps.h"
#include "features/instances/treasureMaps/NewcomerMapViews.h"
#include "features/instances/treasureMaps/TreasureMapViews.h"
#include "game/scene/MapPanels.h"
#include "runtime/Controller.h"
#include "tables/zuanShiBoss.h"
#include "ui/windows/PanelOpener.h"

/// The treasure maps are entered by a plain change of map, so they have windows but no messages.
class TreasureMapController : public Controller<TreasureMapController> {
public:
    void init() {
        static constexpr char ATLAS[] = "allPlist/dungeon.plist";
        vip_.opensOn(EventType::OPEN_CLOSE_VIP_DABAO_FB_VIEW, ATLAS);
        voidSea_.opensOn(EventType::OPEN_CLOSE_XUKONGHAIYU_FB_VIEW, ATLAS);
        monthCard_.opensOn(EventType::OPEN_CLOSE_YUEKADABAO_VIEW, ATLAS);
        rebirthTemple_.opensOn(EventType::OPEN_CLOSE_ZHUAN_SHENG_FB_VIEW, ATLAS);
        newcomer_.opensOn(EventType::OPEN_CLOSE_NEWPLAYER_DABAO_FB_VIEW, ATLAS);
        bossList_.define(FbBaseView::rules());
        MapPanels::add(bossList_, hasBossList);
    }

private:
    /// The newcomer map and the diamond boss maps list their bosses at the left edge.
    static bool hasBossList(int64_t mapId) {
        return mapId == NEWCOMER_MAP_ID || std::ranges::any_of(gameconfig::zuanShiBoss(), [mapId](const auto& row) {
                   return row.map_id() == mapId;
               });
    }

    PanelOpener<VipDaBaoFBView> vip_;
    PanelOpener<XuKongHaiYuFBView> voidSea_;
    PanelOpener<YueKaFBView> monthCard_;
    PanelOpener<ZhuanShengFBView> rebirthTemple_;
    PanelOpener<NewPlayerDaBaoFBView> newcomer_;
    PanelOpener<NewerDaBaoFbInfoView> bossList_;
};

FEATURE_ENTRY(TreasureMapController)
