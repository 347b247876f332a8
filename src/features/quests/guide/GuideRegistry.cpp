/*
 * Matches the guided quest with the panel and the anchor that its entry names, and shows a single
 * tip there. New views and new anchors both end in updateGuide(), which does nothing unless the
 * quest is in progress and everything it needs is known. tipView_ remembers the panel that the tip
 * belongs to, so that closing another panel leaves the tip alone.
 */
#include "features/quests/guide/GuideRegistry.h"

#include "base/Containers.h"
#include "features/quests/mission/MissionModel.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/SystemGuideModule.h"

namespace {

constexpr Vec2 TIP_LIFT{0, 15};

/// Turns the bubble towards the middle of the screen.
int directionAt(Vec2 point) {
    // Halves across and thirds in height choose the number. On a screen of 960 by 640, the point
    // (800, 500) is right of 480 and beyond two thirds of the height, which gives 5.
    const bool right = point.x > VisibleRect::width() / 2;
    if (point.y >= VisibleRect::height() * 2 / 3) return right ? 5 : 1;
    if (point.y <= VisibleRect::height() / 3) return right ? 6 : 3;
    return right ? 4 : 2;
}

}  // namespace

void GuideRegistry::registerView(Node& view, const std::string& name) {
    // A name becomes free again once its view has died or been unregistered.
    if (name.empty() || !view.isAlive() || getRegisterView(name)) return;
    views_[name] = view;
    // Null stands for no particular anchor, so one that was set before the view still counts.
    updateGuide(name, nullptr);
}

void GuideRegistry::unregisterView(const std::string& name) {
    views_.erase(name);
    anchors_.erase(name);
    removeGuideTip(name);
}

Node* GuideRegistry::getRegisterView(const std::string& name) const {
    return valueOr(views_, name).get();
}

void GuideRegistry::setGuideObject(const std::string& key, Node& node, const std::string& tag) {
    // Unlike a view, a later node with the same tag takes the earlier one's place.
    anchors_[key][tag] = node;
    updateGuide(key, &tag);
}

Node* GuideRegistry::getGuideObject(const std::string& key, const std::string& tag) const {
    const auto* anchors = findIn(anchors_, key);
    return anchors ? valueOr(*anchors, tag).get() : nullptr;
}

void GuideRegistry::updateGuide(const std::string& key, const std::string* tag) {
    const MissionPtr mission = missionModel().getGuideMission();
    if (!mission || mission->status() != MissionConstant::STATUS_INDO) return;
    const QuestGuideEntry* entry = GuideConfig::entryOf(mission->id);
    if (!entry || entry->viewname != key) return;

    const std::string wanted = entry->missionkey ? entry->missionkey(*mission) : entry->objecttag;
    Node* view = getRegisterView(key);
    const Node* anchor = getGuideObject(key, wanted);
    // When one anchor has just been set, only the wanted one may go on; otherwise each further
    // anchor of the panel would build the tip anew.
    if (!view || !anchor || (tag && *tag != wanted)) return;

    addGuideTip(anchor, entry->tip);
    // Has to follow addGuideTip(), which clears it; set earlier, it would be lost and
    // removeGuideTip() would not find the panel's tip.
    tipView_ = key;
    if (auto* guided = dynamic_cast<GuidedView*>(view)) guided->doGuideSomething();
}

Node& GuideRegistry::addGuideTip(const Node* target, const GuideTipLook& look) {
    const Vec2 point = target ? target->convertToWorldSpace(target->getCenter()) : VisibleRect::center();
    ui::removeSelf(tip_);
    // A tip shown by a direct call belongs to no panel, so it stays when a named panel is
    // unregistered.
    tipView_.clear();

    auto tip = ui::newGuideTip({.dir = look.guide_type.value_or(directionAt(point)),
                                .say = look.text.empty() ? "点击这里" : look.text,
                                .isTouchEnable = true});
    // As its child, the cover goes when the tip does.
    if (look.guide_black_bg) ui::addCentered(*tip, ui::createClippingCircleNode(), -1);
    Node& layer = LayerManager::windowLayer();
    tip_ = ui::addChild(layer, std::move(tip), layer.convertToNodeSpace(point + TIP_LIFT + look.offset), anchor::CENTER,
                        PanelManager::getNextOrder());
    return *tip_;
}

void GuideRegistry::removeGuideTip(const std::string& key) {
    if (tipView_ == key) ui::removeSelf(tip_);
}
