#pragma once

#include "runtime/events/EventArgs.h"
#include "ui/windows/BasePanel.h"

/// The box of one of the pet's own skills: its name and icon, whether it is active, its range, what it does, and how
/// it is learnt while it is not. The request's `id` names the skill, its `data` 1 says that the pet holds it.
class GodOfWarSkillTipView : public BasePanel {
public:
    static constexpr int64_t DEFAULT_SKILL = 705;

    explicit GodOfWarSkillTipView(const OpenCloseRequest& request)
        : BasePanel({.style = 2, .closesOnOutsideTap = true}),
          skillId_(request.id.value_or(DEFAULT_SKILL)),
          isHasSkillId_(request.data.value_or(0) == 1) {}

protected:
    void build() override;

private:
    int64_t skillId_;
    bool isHasSkillId_;
};
