#pragma once

#include "features/marriage/marriage/MarriageEvents.h"
#include "ui/windows/BaseLayer.h"

/// Gives the partner one of the two rose bouquets, which raise the couple's love value.
class MarriageFlowerView : public BaseLayer {
public:
    static constexpr int64_t MARRIAGE_ROSE_99 = 20051701;
    static constexpr int64_t MARRIAGE_ROSE_999 = 20051702;

    explicit MarriageFlowerView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void choose(int64_t typeId);
    void give() const;

    std::string name_;
    int64_t chosen_;
};

/// Roses that the partner has given: who, which and how much love they brought, and the way to give back.
class MarriageReceiveFlowerView : public BaseLayer {
public:
    explicit MarriageReceiveFlowerView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    FlowerNotice notice_;
};
