#include "features/example/test/TestController.h"

#include "features/example/test/TestModel.h"
#include "features/example/test/TestView.h"
#include "proto/example.pb.h"
#include "runtime/Helper.h"

FEATURE_ENTRY(TestController)

void TestController::init() {
    onMessage(&TestController::m_example_info_toc);
    onMessage(&TestController::m_example_fetch_toc);
    panel_.opensOn(EventType::OPEN_CLOSE_TEST_VIEW);
}

void TestController::m_example_info_tos() {
    send<moxproto::m_example_info_tos>();
}

void TestController::m_example_fetch_tos() {
    send<moxproto::m_example_fetch_tos>();
}

void TestController::m_example_info_toc(const moxproto::m_example_info_toc& reply) {
    if (!Helper::errorHandler(reply)) return;
    TestModel::getInstance().endTime.set(reply.end_time());
    TestModel::getInstance().canFetch.set(!reply.fetched());
}

void TestController::m_example_fetch_toc(const moxproto::m_example_fetch_toc& reply) {
    if (Helper::errorHandler(reply)) ui::showTip("领取成功");
}
