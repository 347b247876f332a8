#pragma once

#include "ui/windows/BaseLayer.h"

/// The target's life. A layered bar has twenty layers in five colours, and a large loss drains them one by one.
class MainUIHeadHp : public BaseLayer {
public:
    explicit MainUIHeadHp(bool layered) : layered_(layered) {}

    void show(int64_t hp, int64_t maxHp);
    /// 123456 as "12.3万".
    static std::string getUnit(int64_t number);

protected:
    void build() override;

private:
    void step();
    void showLayer();

    bool layered_;
    // Life is measured in layers, so that their boundaries are exact whatever the maximum.
    double target_ = 0;
    /// What the bar shows or is moving to; nothing before the first draw.
    std::optional<double> shown_;
    bool stepping_ = false;
};
