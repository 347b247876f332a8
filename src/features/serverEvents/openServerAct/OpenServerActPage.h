#pragma once

#include <memory>

#include "features/serverEvents/openServerAct/OpenServerActModel.h"
#include "ui/windows/BasePanel.h"

struct OpenServerActNews;
struct ClaimListOptions;

/// One tab of the first-week activities: its banner, the activity's time and rules above, and the kind's own content
/// below, which `update` redraws from each act info of the kind that arrives while the tab is shown.
class OpenServerActPage : public BaseLayer {
public:
    explicit OpenServerActPage(int64_t kind);

protected:
    void build() final;
    virtual void buildContent() = 0;
    virtual void showInfo(const OpenServerActInfo&) {}
    /// The tab asks for its act info when it is built, unless it asks by itself.
    virtual bool asksByItself() const { return false; }

    /// The name of the content's layout inside "OpenServerActPage".
    virtual const char* bodyLayout() const = 0;
    /// The content below the rules, laid out by `bodyLayout`.
    BaseLayer& body() const { return *body_; }
    int64_t kind() const { return kind_; }
    void showRule(int64_t type);
    void showBanner(int number);
    /// A claim, or a purchase of the limited sale, of an entry of that type.
    static void claim(int64_t type, int64_t id, bool isSale = false);
    /// The width of the lists below the rules.
    static constexpr float LIST_WIDTH = 718;
    /// The claim options that the lists of these tabs share.
    ClaimListOptions claimOptions(int64_t type) const;
    static OpenServerActModel& model() { return OpenServerActModel::getInstance(); }

private:
    void onInfo(const OpenServerActNews& news);

    int64_t kind_;
    Handle<BaseLayer> body_;
};

/// The tab's title, in tab order; "" for a kind without a tab.
const char* openServerTabTitle(int64_t kind);
std::unique_ptr<Node> newOpenServerActPage(int64_t kind);
