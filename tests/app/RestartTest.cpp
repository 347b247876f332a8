#include <gtest/gtest.h>

#include "app/Client.h"
#include "engine/Stage.h"
#include "runtime/Hook.h"
#include "runtime/Prompts.h"
#include "runtime/net/NetManager.h"
#include "support/ClientTest.h"
#include "ui/windows/AlertView.h"

namespace {

using Restart = ClientTest;

Vec2 centerOf(const Node& node) {
    return node.convertToWorldSpace({node.getWidth() / 2, node.getHeight() / 2});
}

AlertView& alertAround(Node& node) {
    for (Node* up = &node; up; up = up->getParent()) {
        if (auto* alert = dynamic_cast<AlertView*>(up)) return *alert;
    }
    throw std::logic_error("not in an alert");
}

/// The tap that answers "login elsewhere" ends the game there: the chat beneath it hears neither its press nor its
/// release, and a release left over from it finds nothing in the game that follows.
TEST_F(Restart, TheTapThatClosesTheAlertReachesNothingBeneathIt) {
    enterGame();
    Stage& stage = Stage::getInstance();
    Node* chat = find("openChat");
    ASSERT_TRUE(chat);
    const Vec2 spot = centerOf(*chat);
    const Texts before = panels();

    // As the connection puts it up when the server says the account logged in elsewhere.
    callHook(Prompts::getInstance().showAlert,
             Prompts::Alert{.text = "该帐号已在其它地方登录,是否返回登录页?", .confirmLabel = "确定", .onConfirm = [] {
                                callHook(NetManager::getInstance().login.rebootApp);
                            }});
    frame();
    Node* confirm = find("确定");
    ASSERT_TRUE(confirm);
    AlertView& alert = alertAround(*confirm);
    alert.setPosition(alert.getPosition() + (spot - centerOf(*confirm)));
    ASSERT_TRUE(std::ranges::count(stage.getTouchTargets(spot), chat)) << "the chat lies beneath the button";
    const Texts shown = toasts();

    stage.touchDown(spot);
    frame();
    EXPECT_FALSE(Client::getInstance().wantsRestart()) << "a press alone answers nothing";
    stage.touchUp(spot);
    frame();
    EXPECT_TRUE(Client::getInstance().wantsRestart());
    EXPECT_FALSE(find("确定"));
    EXPECT_EQ(panels(), before);
    EXPECT_EQ(toasts(), shown);

    stage.touchUp(spot);
    frame();
    EXPECT_EQ(panels(), before) << "a release whose press went elsewhere goes nowhere";
    EXPECT_EQ(toasts(), shown);
}

}  // namespace
