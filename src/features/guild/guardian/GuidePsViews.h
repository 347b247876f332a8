#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"
#include "ui/windows/BasePanel.h"

namespace moxproto {
class m_family_defensor_info_toc;
}  // namespace moxproto

/// The guild guardian: its current and next level with their attributes, the protection value, and the ways to
/// activate and to donate.
class GuidePsView : public BasePanel {
public:
    GuidePsView() : BasePanel({.style = 2}) {}

protected:
    void build() override;

private:
    void infoCame(const moxproto::m_family_defensor_info_toc& reply);
    void showLevel(const std::string& block, int64_t level);
    void activate();

    int32_t myTitle_ = 0;
};

/// Ingots given to the guardian, in tens of thousands.
class DonateTipsView : public BasePanel {
public:
    DonateTipsView() : BasePanel({.style = 3}) {}

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    void confirm();
};

/// After the activation challenge.
class GuidePsFinishView : public BasePanel {
public:
    explicit GuidePsFinishView(const OpenCloseRequest& request);

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    bool isActive_;
};

/// Inside the activation challenge: what to do, and the time left when the server gives the instance an end.
class GuidePsViewInfoView : public FbBaseView {
public:
    GuidePsViewInfoView() : FbBaseView({.size = {300, 260}}) {}

protected:
    void build() override;

private:
    void showTimeLeft(int64_t endTime);
};
