#pragma once

#include "features/festival/HubPages.h"
#include "game/items/GoodsModel.h"

/// The magpie-bridge prayer's rewards, and the button that leads to the prayer.
class LinkPanel : public HubPage {
public:
    explicit LinkPanel(const TabPageOptions& options) : HubPage(options, {.layout = "LinkPanel"}) {}

protected:
    void buildPage() override;
};

/// What the blessing in the main city can give.
class PrayForReward : public HubPage {
public:
    explicit PrayForReward(const TabPageOptions& options) : HubPage(options, {.layout = "PrayForReward"}) {}

protected:
    void buildPage() override;
};

/// The treasure hunt's common goal, and the players who drew its top prizes.
class TreasureHuntView : public HubPage {
public:
    explicit TreasureHuntView(const TabPageOptions& options) : HubPage(options, {.layout = "TreasureHuntView"}) {}

protected:
    void buildPage() override;

private:
    void refresh();
};

struct ExchangeRow;

/// The holiday exchange: offers paid in the festival's exchange item, two a row.
class HolidayExchangeView : public HubPage {
public:
    explicit HolidayExchangeView(const TabPageOptions& options) : HubPage(options, {.layout = "HolidayExchangeView"}) {}

protected:
    void buildPage() override;

private:
    using OfferPair = std::pair<const ExchangeRow*, const ExchangeRow*>;

    void refresh();
    void recount();
    void showOffers();

    int64_t held_ = 0;
    GoodsPtr watched_;
    Owner watch_;
};
