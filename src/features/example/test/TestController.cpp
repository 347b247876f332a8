#include "features/example/test/TestController.h"

#include "features/example/test/TestModel.h"
#include "features/example/test/TestView.h"
#include "proto/example.pb.h"

namespace {

// A reply's handler bears its name. It is called only when the reply says that the request succeeded.
void m_example_info_toc(const moxproto::m_example_info_toc& reply) {
    TestModel::getInstance().endTime.set(reply.end_time());
    TestModel::getInstance().canFetch.set(!reply.fetched());
}

void m_example_fetch_toc(const moxproto::m_example_fetch_toc&) {
    ui::showTip("领取成功");
}

}  // namespace

FEATURE_ENTRY(TestController)

void TestController::init() {
    onMessage(m_example_info_toc);
    onMessage(m_example_fetch_toc);
    panel_.opensOn(EventType::OPEN_CLOSE_TEST_VIEW);
}
