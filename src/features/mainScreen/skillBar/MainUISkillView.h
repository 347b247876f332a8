#pragma once

#include "features/mainScreen/skillBar/SkillBar.h"

/// The bottom right of the main screen, 338 x 276: the skill bar with the normal attack, the target buttons, the side
/// buttons that come with the level, and the bombs of the festival map.
class MainUISkillView : public SkillBar {
public:
    MainUISkillView() : SkillBar("MainUISkillView") {}

protected:
    void build() override;
    void arrange(std::unique_ptr<Node> element) override;
    std::string skillIcon(int64_t sid) const override;
    std::string itemIcon(int64_t typeId) const override;
    void onStoneMissing(int64_t goodsId) override;
    void onMapChanged() override;
    void setKuaFuMap() override;

private:
    void createSideButtons();
    UIButton& addSideButton(std::string_view name, const std::string& picture, EventType panel,
                            const OpenCloseRequest& request = {});
    void refreshSideButtons();
    void updateQuickJumpBtn(bool state);
    void updateBombItems();
    void openGodOfWar();
    void changeGodOfWarPush();

    Handle<UIButton> newGuideBtn_, goldRecycleBtn_, lvdrugBtn_, kbzqBtn_, qjBtn_;
    std::vector<Handle<Node>> bombBtns_;
    bool quickJumpState_ = false;
    bool isgodOfWarOpen_ = false;
    bool isGodOfWarPush_ = false;
};
