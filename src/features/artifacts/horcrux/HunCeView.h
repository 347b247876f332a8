#pragma once

#include "features/artifacts/horcrux/HorcruxModel.h"
#include "ui/windows/BasePanel.h"

template <class Item>
class ListView;

/// The soul artifact book: kind by kind, every type as a card, the owned ones in colour; the chosen card's details
/// with the put-on, take-off or go-hunting button; and the bonus for collecting every type.
class HunCeView : public BasePanel {
public:
    /// The kinds of the first five tabs, in tab order.
    static constexpr int TAB_KINDS[] = {HorcruxModel::HUNQI_TYPE_GONG, HorcruxModel::HUNQI_TYPE_FANG,
                                        HorcruxModel::HUNQI_TYPE_FU, HorcruxModel::HUNQI_TYPE_HUI,
                                        HorcruxModel::HUNQI_TYPE_ZU};

    HunCeView() : BasePanel({.style = 1}) {}

protected:
    void build() override;
};

/// One kind's cards and the info pane of the chosen one.
class HunCeKindPage : public BaseLayer {
public:
    explicit HunCeKindPage(int kind) : BaseLayer({.layout = "HunCeView.kind"}), kind_(kind) {}

protected:
    void build() override;

private:
    void choose(const SoulArtifactRecord& entry);
    void showWearButton(const SoulArtifactRecord& entry);
    void followEquip(const moxproto::m_hunqi_equip_toc& reply);

    int kind_;
    SoulArtifacts cards_;
    int chosen_ = 0;  ///< from 1; 0 for none
    ListView<SoulArtifactRecord>* list_ = nullptr;
};

/// What collecting every type would activate.
class HunCeCollectionPage : public BaseLayer {
public:
    HunCeCollectionPage() : BaseLayer({.layout = "HunCeView.collection"}) {}

protected:
    void build() override;
};

/// The stars of an item quality: 5, 7 or 9 for qualities 5, 6 and 7, else none.
int hunCeStars(int64_t quality);
