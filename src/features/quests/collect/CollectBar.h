#pragma once

#include "ui/windows/BaseLayer.h"

/// The bar that fills while the role gathers.
class CollectBar : public BaseLayer {
public:
    explicit CollectBar(float seconds) : seconds_(seconds) {}

private:
    void build() override;

    float seconds_;
};
