#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

namespace moxproto {
class m_family_yabiao_info_toc;
class m_family_yabiao_pos_toc;
}  // namespace moxproto

class FamilyMapView;
class FamilyYunSongTaskView;
class FamilyYunSongTaskFinsihView;
class FamilyMapYunSongTaskInfoView;

/// The guild escort: the guild map panel, the task and hand-in panels at their NPCs, the side panel of a running
/// escort, the arrows of the route and the offer of the next escort after a hand-in.
class FamilyMapController : public Controller<FamilyMapController> {
public:
    static constexpr int64_t GUILD_MAP_ENVOY_NPC_ID = 10000310;
    static constexpr int64_t ESCORT_NPC_ID = 10000311;
    static constexpr int64_t ESCORT_DELIVERY_NPC_ID = 10000312;

    void init();
    static void m_family_yabiao_do_tos(int op_type);
    /// The whole degrees clockwise that turn an arrow pointing right from `from` towards `to`.
    static int arrowRotation(Vec2 from, Vec2 to);
    /// The route arrows of the map shown.
    void crateYunSongTaskGuide();

private:
    void m_family_yabiao_info_toc(const moxproto::m_family_yabiao_info_toc& record);
    void m_family_yabiao_pos_toc(const moxproto::m_family_yabiao_pos_toc& record);
    void openFamilyYunSongTaskInforView();
    /// Inside an instance of its own the role's instance panel stands where the side panel does: it gives way there.
    void fitInfoViewToTheMap();
    void showContinuePrompt(int64_t remainTimes);

    PanelOpener<FamilyMapView> mapView_;
    PanelOpener<FamilyYunSongTaskView> taskView_;
    PanelOpener<FamilyYunSongTaskFinsihView> finishView_;
    PanelOpener<FamilyMapYunSongTaskInfoView> infoView_;
    std::vector<Handle<Node>> arrows_;
    /// The guild and its level as the tracker's escort line last read them.
    std::pair<int64_t, int64_t> trackedGuild_{};
};
