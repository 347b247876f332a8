#pragma once

#include <optional>

#include "proto/festival.pb.h"
#include "ui/windows/BaseLayer.h"

class TableView;

/// The festival's packs for sale, a line each, bought from the quick-buy shop.
class HuiZhiQiangGouView : public BaseLayer {
public:
    HuiZhiQiangGouView() : BaseLayer({.layout = "HuiZhiQiangGouView"}) {}

protected:
    void build() override;
};

/// Gifts for reaching a number of treasure hunts in a day: a line's button leads to the hunt, claims, or shows the
/// gift claimed.
class XunBaoYouLiView : public BaseLayer {
public:
    XunBaoYouLiView() : BaseLayer({.layout = "XunBaoYouLiView"}) {}

    void updateData(const moxproto::m_festival_info_toc& record);

protected:
    void build() override;

private:
    /// The state of a gift: not reached, ready, claimed.
    int stateOf(int64_t activity) const;

    std::optional<moxproto::m_festival_info_toc> record_;
    Handle<TableView> list_;
};
