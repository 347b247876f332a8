#pragma once

#include "base/Signal.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BaseLayer.h"

template <class Item>
class ListView;

/// The forge's quality tab: the ten main wear positions with their quality levels, which the server keeps for the
/// position; for the chosen one the material of the next level and what it adds, the quality suit, and the
/// quality's flash sale.
class TiPinView : public BaseLayer {
public:
    TiPinView() : BaseLayer({.layout = "TiPinView"}) {}

    static bool hasCanTiPinEquip();

protected:
    void build() override;

private:
    void select(int64_t position, bool force = false);
    void showMaterial(int64_t position);
    void showSuit();
    void showGain(int64_t position);
    void updateView();
    void startFlashSale();
    void endSale();

    int64_t selected_ = 0;
    ListView<int64_t>* list_ = nullptr;
    Subscription material_;
    Deadline sale_;
    bool isOver_ = true;
};
