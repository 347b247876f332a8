#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"
#include "ui/windows/BasePanel.h"

namespace moxproto {
class m_advboss_fb_info_toc;
}

/// The side panel on the advance boss map: the time left, the bosses and the way to summon one.
class JinJieBossFbInfoView : public FbBaseView {
public:
    JinJieBossFbInfoView() : FbBaseView({.size = {300, 245}}) {}

protected:
    void build() override;
};

/// Summons a boss of today's advancement line, at a tier that the role has reached in it.
class JinJieBossSummonView : public BasePanel {
public:
    JinJieBossSummonView() : BasePanel({.style = 2, .size = {574, 404}}) {}

protected:
    void build() override;

private:
    void updateSummonInfo(const moxproto::m_advboss_fb_info_toc& info);
};
