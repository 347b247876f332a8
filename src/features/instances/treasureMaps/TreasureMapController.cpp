#include "features/instances/treasureMaps/TreasureMapViews.h"
#include "runtime/Controller.h"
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
    }

private:
    PanelOpener<VipDaBaoFBView> vip_;
    PanelOpener<XuKongHaiYuFBView> voidSea_;
    PanelOpener<YueKaFBView> monthCard_;
    PanelOpener<ZhuanShengFBView> rebirthTemple_;
};

FEATURE_ENTRY(TreasureMapController)
