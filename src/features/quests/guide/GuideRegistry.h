#pragma once

#include <map>
#include <string>

#include "base/Lifetime.h"
#include "features/quests/guide/GuideConfig.h"

class Node;

/// A further base of a panel that prepares itself when a quest's tip appears on it.
class GuidedView {
public:
    virtual ~GuidedView() = default;
    virtual void doGuideSomething() = 0;
};

/// The open panels and their anchors by name. It shows the guided quest's tip once both its panel and its anchor are
/// known, whichever comes last.
class GuideRegistry : public Singleton<GuideRegistry> {
public:
    /// The first live view of a name stays registered.
    void registerView(Node& view, const std::string& name);
    /// Forgets the name's view, anchors and tip.
    void unregisterView(const std::string& name);
    Node* getRegisterView(const std::string& name) const;

    /// `key` is the class name of the view that holds the node.
    void setGuideObject(const std::string& key, Node& node, const std::string& tag);
    Node* getGuideObject(const std::string& key, const std::string& tag) const;

    /// Above all panels, in place of the tip before, until the next touch. Without an anchor it points at the middle.
    Node& addGuideTip(const Node* anchor, const GuideTipLook& look = {});
    void removeGuideTip(const std::string& key);

private:
    void updateGuide(const std::string& key, const std::string* tag);

    std::map<std::string, Handle<Node>> views_;
    std::map<std::string, std::map<std::string, Handle<Node>>> anchors_;
    Handle<Node> tip_;
    std::string tipView_;
};
