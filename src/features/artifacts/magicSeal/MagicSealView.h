#pragma once

#include <map>
#include <optional>

#include "game/items/GoodsModel.h"
#include "runtime/events/EventArgs.h"
#include "ui/windows/BasePanel.h"

class SealList;

/// The magic-seal panel: wear, upgrade, recast and recycle tabs.
class MagicSealView : public BasePanel {
public:
    static constexpr int MAGIC_SEAL_TAB_WEAR = 1, MAGIC_SEAL_TAB_UPGRADE = 2, MAGIC_SEAL_TAB_RECAST = 3,
                         MAGIC_SEAL_TAB_RECYCLE = 4;

    explicit MagicSealView(const OpenCloseRequest& request) : BasePanel({.style = 1}), request_(request) {}

protected:
    void build() override;

private:
    OpenCloseRequest request_;
};

/// The four worn seals and the bag's seals, each with its item tip.
class WearView : public BaseLayer {
public:
    WearView() : BaseLayer({.layout = "MagicSealView.wear"}) {}

protected:
    void build() override;

private:
    void refresh();
    SealList* list_ = nullptr;
};

/// The grade one up of a chosen seal: its preview, materials, diamonds and the tier it needs.
class UpgradeView : public BaseLayer {
public:
    static constexpr int64_t HELP_TEXT = 144;

    UpgradeView() : BaseLayer({.layout = "MagicSealView.upgrade"}) {}

protected:
    void build() override;

private:
    void select(const GoodsPtr& seal);
    void reset();
    void upgrade();

    struct Chosen {
        int64_t goodsId = 0;
        bool worn = false;
        int64_t grade = 0;
    };
    std::optional<Chosen> chosen_;
    SealList* list_ = nullptr;
};

/// New random attributes for a chosen seal.
class RecastView : public BaseLayer {
public:
    static constexpr int64_t HELP_TEXT = 145;

    RecastView() : BaseLayer({.layout = "MagicSealView.recast"}) {}

protected:
    void build() override;

private:
    void select(const GoodsPtr& seal);
    void reset();
    void recast();

    std::optional<std::pair<int64_t, bool>> chosen_;  ///< goods id, worn
    SealList* list_ = nullptr;
};

/// Bag seals turned back into seal stones: the chosen list beside the seals.
class RecycleView : public BaseLayer {
public:
    RecycleView() : BaseLayer({.layout = "MagicSealView.recycle"}) {}

    void unchoose(int64_t goodsId);

protected:
    void build() override;

private:
    void choose(const GoodsPtr& seal);
    void showChosen();
    void confirm();

    std::map<int64_t, GoodsPtr> chosen_;
    std::vector<int64_t> order_;
    SealList* list_ = nullptr;
};

/// "回收成功可获得1阶魔印石×145、…，确认回收选中装备？"
std::string sealRecycleText(const GoodsList& seals);
