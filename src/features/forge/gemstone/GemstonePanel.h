#pragma once

#include <optional>

#include "game/items/GoodsModel.h"
#include "tables/compose.h"
#include "ui/windows/BasePanel.h"

/// The realm token's gems: synthesis on the first tab, inlay on the second.
class GemstonePanel : public BasePanel {
public:
    explicit GemstonePanel(const OpenCloseRequest& request)
        : BasePanel({.layout = "GemstoneInlayPanel"}), request_(request) {}

protected:
    void build() override;

private:
    OpenCloseRequest request_;
};

/// Inlays the bag's gems of one kind into the realm token, for charms.
class GemstoneInlayView : public BaseLayer {
public:
    explicit GemstoneInlayView(int startPlace) : BaseLayer({.layout = "GemstoneInlayView"}), place_(startPlace) {}

protected:
    void build() override;

private:
    void chooseKind(int place);
    void refreshBag(bool chooseFirst);
    void chooseGem(const GoodsPtr& gem);
    void inlay();

    int place_;  ///< of the chosen kind, from 1
    GoodsList bagGems_;
    GoodsPtr chosen_;
};

/// Makes higher gems from the recipes of a kind.
class GemstoneSynthesisView : public BaseLayer {
public:
    GemstoneSynthesisView() : BaseLayer({.layout = "GemstoneSynthesisView"}) {}

protected:
    void build() override;

private:
    void chooseKind(int place);
    void chooseRecipe(const gameconfig::composeRow& recipe);
    void compose();

    std::optional<gameconfig::composeRow> recipe_;
    int64_t goldToConfirm_ = 0;
};
