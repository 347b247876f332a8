#pragma once

#include "features/mainScreen/skillBar/SkillBar.h"

/// The skill bar of a review server: the slots, the class's first skill and the auto-fight button, in one of sixteen
/// arrangements that the server chooses.
class MainUISkillView1 : public SkillBar {
public:
    /// An index outside 1 to 16 counts as 1.
    explicit MainUISkillView1(int layoutIndex = 1);

    void updateSkillCD(const CoolingStart& cooling) override;

protected:
    void build() override;
    void arrange(std::unique_ptr<Node> element) override;
    std::string skillIcon(int64_t sid) const override;
    void castSkill(int64_t sid) override;
    bool hearsSwitchOf(int64_t sid) const override;
    void updateAutoEffect() override;

private:
    void createCenterButton();

    int layoutIndex_;
    /// How many of the arrangement's places are taken.
    size_t arranged_ = 0;
    ShortcutSlot* centerBtn_ = nullptr;
};
