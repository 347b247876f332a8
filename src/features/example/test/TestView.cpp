/*
 * Builds the template's panel, a gift card and a count-down. Both watch fields of TestModel, which
 * the reply handlers set, so the views handle no message themselves.
 */
#include "features/example/test/TestView.h"

#include "features/example/test/TestModel.h"
#include "proto/example.send.h"
#include "ui/text/CountDownLabel.h"

namespace {

/// A layer inside the panel: the gift's card.
class TestLayer : public BaseLayer {
    void build() override {
        auto& fetch = place("fetch", ui::newGreen1Button("领取", send::m_example_fetch_tos));
        watch(TestModel::getInstance().canFetch, [&fetch](bool canFetch) { fetch.setGrey(!canFetch); });
    }
};

}  // namespace

void TestView::build() {
    setTitleTxt("示例");
    place("gift", std::make_unique<TestLayer>());
    auto& timeLeft = place("timeLeft", std::make_unique<CountDownLabel>(CountDownOptions{.prefix = "剩余时间："}));
    watch(TestModel::getInstance().endTime, [&timeLeft](int64_t endTime) { timeLeft.startUntil(endTime); });
    // The reply to this sets the two watched fields, endTime and canFetch.
    send::m_example_info_tos();
}
