#pragma once

#include "ui/windows/BaseLayer.h"

class ShortcutSlot;
struct CoolingStart;
struct SkillSwitch;

/// What both forms of the skill bar have: six skill slots, two item slots, and the auto-fight button with the
/// count-down that presses it on some maps.
class SkillBar : public BaseLayer {
public:
    static constexpr int SLOT_COUNT = 8;

    virtual void updateSkillCD(const CoolingStart& cooling);
    void updateSkillButtonIcon(int index);
    void showAutoFightGuide();

protected:
    /// `name` is that of its layout, and the one that the tutorial knows it by.
    explicit SkillBar(const std::string& name);

    void build() override;

    /// Adds a slot or the auto-fight button, which has its name already.
    virtual void arrange(std::unique_ptr<Node> element) = 0;
    virtual std::string skillIcon(int64_t sid) const = 0;
    virtual std::string itemIcon(int64_t typeId) const;
    virtual void castSkill(int64_t sid);
    virtual void onStoneMissing(int64_t /*goodsId*/) {}
    virtual bool hearsSwitchOf(int64_t /*sid*/) const { return true; }
    virtual void updateAutoEffect() {}
    virtual void onMapChanged();
    virtual void setKuaFuMap();

    ShortcutSlot& slot(int index) const { return *slots_.at(index - 1); }
    static bool isSkillSlot(int index);
    static bool isSwitchSkill(int64_t sid);
    /// Shows what is left of a cool-down that is running already.
    static void resumeCooling(ShortcutSlot& slot);
    void offerToGuide(Node& node, const std::string& tag) const;
    UIButton& autoFightBtn() const { return *autoFightBtn_; }

private:
    void createSlots();
    void createGuajiBtn();
    void drawSkill(int index);
    void refreshSlots();
    void refreshItems();
    void useItem(int64_t typeId);
    void showItemCooling(int64_t typeId);
    void switchSkill(const SkillSwitch& request);
    void showAutoFight(bool on);

    std::string name_;
    std::vector<ShortcutSlot*> slots_;
    UIButton* autoFightBtn_ = nullptr;
    Handle<Node> guajiGuideAni_;
};
