#pragma once

#include "ui/windows/BaseLayer.h"

// Each counts down the seconds in its request's `data`.

/// Until the floor's monsters appear.
class TowerStartCountView : public BaseLayer {
public:
    explicit TowerStartCountView(const OpenCloseRequest& request) : seconds_(request.data.value_or(0)) {}

protected:
    void build() override;

private:
    int64_t seconds_;
};

/// Until the challenge is lost.
class TowerEndCountView : public BaseLayer {
public:
    explicit TowerEndCountView(const OpenCloseRequest& request) : seconds_(request.data.value_or(0)) {}

protected:
    void build() override;

private:
    int64_t seconds_;
};
