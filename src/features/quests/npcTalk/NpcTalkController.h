#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ItemShowEnterView;
class JiaoZhuNpcView;
class LevelMapEnterView;
class NpcTalkView;
class ShiWangDianNpcView;
class SuperRmbEnterView;
class ZhuanShengNpcView;

/// Decides what an NPC does for the player: its quests come first, then its function, and else it just talks.
class NpcTalkController : public Controller<NpcTalkController> {
public:
    void init();

    /// By the instance request or by a plain change of map, as the map's kind asks.
    static void enterMap(int64_t mapId);

private:
    void openCloseNpcTalkView(const OpenCloseRequest& request);
    void closeTalk();

    PanelOpener<NpcTalkView> talk_;
    PanelOpener<LevelMapEnterView> levelMaps_;
    PanelOpener<SuperRmbEnterView> singleMap_;
    PanelOpener<ZhuanShengNpcView> mapChoice_;
    PanelOpener<ItemShowEnterView> rewardMap_;
    PanelOpener<ShiWangDianNpcView> activityMap_;
    PanelOpener<JiaoZhuNpcView> longText_;
};
