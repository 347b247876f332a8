#pragma once

#include "base/Lifetime.h"
#include "features/activity/play/ActivityPlayModel.h"
#include "ui/windows/BaseLayer.h"

class TableCell;

/// Loads the hub's pictures for a layer that any panel may host, before the layer's own elements are made.
class PlayAtlas {
protected:
    PlayAtlas();

private:
    Subscription atlas_;
};

/// The activeness: the score, five reward tiers with their claims, and the day's tasks, two a row.
class ActivenessView : private PlayAtlas, public BaseLayer {
public:
    ActivenessView() : BaseLayer({.layout = "PlayLayers.activeness"}) {}

    /// Whether the tier, from 1, is the first that is reached and not claimed.
    static bool isLingQu(int tier);

protected:
    void build() override;

private:
    void refresh();
    void createTaskInfoList();
    void updateActDat();
    void updateProgress();
    void openClaim(int tier);

    Handle<Node> popup_;
};

/// The daily dungeons open today and the entries used of each.
class EveryDayFBActView : private PlayAtlas, public BaseLayer {
public:
    EveryDayFBActView() : BaseLayer({.layout = "PlayLayers.dungeons"}) {}

protected:
    void build() override;
};

/// The faction's daily missions, two a row, and the faction score they give.
class FactionMissionView : private PlayAtlas, public BaseLayer {
public:
    FactionMissionView() : BaseLayer({.layout = "PlayLayers.factionMissions"}) {}

protected:
    void build() override;

private:
    void createList();
};
