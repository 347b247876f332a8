#pragma once

#include "features/mainScreen/skillBar/SkillBarHooks.h"
#include "ui/windows/BaseLayer.h"

/// Opens the quick-buy dialog for a `shop3` row.
void openQuickBuy(int64_t goodsId);

/// Throws one kind of the festival's bombs at a monster, or offers to buy it.
class BombButton : public BaseLayer {
public:
    explicit BombButton(BombItem bomb);

protected:
    void build() override;
    bool onTouchBegan(const Touch&) override;
    void onTouchEnded(const Touch& touch) override;

private:
    int64_t held() const;
    void refresh();
    void throwBomb() const;

    BombItem bomb_;
    Handle<Node> pointer_;
};
