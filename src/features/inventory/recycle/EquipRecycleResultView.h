#pragma once

#include "features/inventory/recycle/RecycleEvents.h"
#include "ui/windows/BaseLayer.h"

class ScrollView;

/// What a recycle yielded, over the whole screen until it is touched away.
class EquipRecycleResultView : public BaseLayer {
public:
    explicit EquipRecycleResultView(const OpenCloseRequest& request);

    void updateView(const std::vector<RecycleLine>& lines);

private:
    void build() override;
    bool onTouchBegan(const Touch& touch) override;
    void onExit() override;
    void onCloseClickedHandler();

    std::vector<RecycleLine> lines_;
    Handle<ScrollView> list_;
};
