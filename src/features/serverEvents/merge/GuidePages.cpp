// The merge pages that state an offer in a picture and lead elsewhere: the double treasure hunt, the recharge rebate
// and the reset of the first-recharge bonus.

#include "features/serverEvents/merge/HeFuHuoDongPages.h"
#include "runtime/events/Dispatcher.h"

namespace {

struct Guide {
    const char* layout;
    const char* caption;
    EventType opens;
};

/// A picture and one button, which opens another panel in place of the merge panel.
class GuidePage : public MergePage {
public:
    explicit GuidePage(Guide guide) : MergePage({.layout = guide.layout}), guide_(guide) {}

protected:
    void build() override {
        place("go", ui::newYellow1Button(guide_.caption, [opens = guide_.opens] {
                  openPanel(opens);
                  closePanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW);
              }));
    }

private:
    Guide guide_;
};

}  // namespace

std::unique_ptr<MergePage> newBaoZangDoubleView() {
    return Node::make<GuidePage>(Guide{"BaoZangDoubleView", "前往寻宝", EventType::OPEN_CLOSE_FIND_TREASURE_VIEW});
}

std::unique_ptr<MergePage> newChongZhiFanLiView() {
    return Node::make<GuidePage>(Guide{"ChongZhiFanLiView", "立即充值", EventType::OPEN_CLOSE_RECHARGE_VIEW});
}

std::unique_ptr<MergePage> newHeFeRechargeMultiView() {
    return Node::make<GuidePage>(Guide{"HeFeRechargeMultiView", "前往充值", EventType::OPEN_CLOSE_RECHARGE_VIEW});
}
