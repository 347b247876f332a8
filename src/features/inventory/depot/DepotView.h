#pragma once

#include "ui/windows/BasePanel.h"

class BagGridView;

/// The warehouse beside the bag: a tap on goods moves them across, a tap on a locked warehouse cell offers to open
/// cells up to it.
class DepotView : public BasePanel {
public:
    DepotView() = default;

private:
    void build() override;
    void fillBag();
    void fillDepot();
    static void offerExtension(int position);

    Handle<BagGridView> depotGrid_;
    Handle<BagGridView> bagGrid_;
};
