#pragma once

#include "game/items/GoodsModel.h"
#include "runtime/time/TimerManager.h"
#include "ui/windows/BaseLayer.h"

/// The forge's luck tab: the luck of the worn weapon or clothes as fifteen stars, the chance and the material of the
/// next step, and the material's quick purchase.
class EquipLuckyView : public BaseLayer {
public:
    EquipLuckyView() : BaseLayer({.layout = "EquipLuckyView"}) {}

protected:
    void build() override;

private:
    void buildQuickBuy();
    void switchKind();
    void switchKindShown();
    void showLeftPane(bool shown);
    void upgrade();
    void requestRefresh();
    void drawContent();

    int64_t selectKind_ = 101;
    bool isEnough_ = false;
    std::string needName_;
    int64_t clicktime_ = 0;
    Timer refresh_;
};
