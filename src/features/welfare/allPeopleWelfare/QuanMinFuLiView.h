#pragma once

#include "proto/org_activity.pb.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BaseLayer.h"

/// The all-people welfare tab of the welfare hall: the rewards that open as the server's players reach super-VIP
/// levels, with how many have claimed each.
class QuanMinFuLiView : public BaseLayer {
public:
    QuanMinFuLiView() : BaseLayer({.layout = "QuanMinFuLiView"}) {}

protected:
    void build() override;

private:
    void updateView();

    Handle<ListView<moxproto::p_org_activity>> list_;
};
