/*
 * Tests both directions of the protocol layer: replies on their way to a handler, and senders that
 * build requests from arguments. The reply tests swap a feature's handler for one that records the
 * reply as text, deliver messages written in Protocol Buffers text, and compare what was shown
 * with what was recorded.
 */
#include "proto/chat.send.h"
#include "proto/example.pb.h"
#include "proto/gm.pb.h"
#include "proto/move.pb.h"
#include "proto/move.send.h"
#include "proto/round_mission.pb.h"
#include "proto/system.pb.h"
#include "runtime/net/ProtoManager.h"
#include "support/ClientTest.h"

namespace repliesTest {

namespace {

using namespace moxproto;
using ProtoManager::Refusal;
using testing::ElementsAre;
using testing::IsEmpty;

/// Registers handlers of its own in a whole client, in place of the features'.
class Replies : public ClientTest {
protected:
    template <class Reply>
    void handle(Refusal refusal = Refusal::Shown) {
        // The client already has a feature's listener for this message, so it goes first and only
        // the recording one is left to receive the reply.
        ProtoManager::removeListenServer(Reply::default_instance());
        ProtoManager::addListenServer<Reply>(
            this, [this](const Reply& reply) { handled.push_back(reply.ShortDebugString()); }, refusal);
    }

    Texts handled;
};

TEST_F(Replies, ARefusalIsShownAndNeverReachesTheHandler) {
    handle<m_example_fetch_toc>();
    handle<m_gm_command_toc>();
    handle<m_round_mission_do_toc>();
    // A refusal comes in three forms: a nonzero err_code, a false succ, or a nonzero error_code.
    // Where no reason comes with it, the message is built from the number, here 424242.
    deliver<m_example_fetch_toc>("err_code: 7 reason: '背包已满'");
    EXPECT_TRUE(shows("背包已满"));
    deliver<m_gm_command_toc>("succ: false reason: '没有这个命令'");
    EXPECT_TRUE(shows("没有这个命令"));
    deliver<m_round_mission_do_toc>("error_code: 424242");
    EXPECT_TRUE(shows("操作失败(424242)"));
    EXPECT_THAT(handled, IsEmpty());

    // An empty message is a success, since an absent err_code reads as 0.
    deliver<m_example_fetch_toc>("");
    deliver<m_gm_command_toc>("succ: true");
    deliver<m_round_mission_do_toc>("task_state: 2");
    EXPECT_THAT(handled, ElementsAre("", "succ: true", "task_state: 2"));
}

TEST_F(Replies, AHandlerThatHandlesRefusalsGetsThemUnshown) {
    handle<m_example_fetch_toc>(Refusal::Handled);
    deliver<m_example_fetch_toc>("err_code: 7 reason: 'full'");
    EXPECT_THAT(handled, ElementsAre("err_code: 7 reason: \"full\""));
    EXPECT_FALSE(shows("full"));
    // A kind that says nothing of success has no refusal to handle.
    EXPECT_THROW(handle<m_system_heartbeat_toc>(Refusal::Handled), std::invalid_argument);
}

TEST_F(Replies, ASenderFillsItsRequestFromItsArguments) {
    // Discards the requests made so far, because the list below is compared exactly.
    requests();
    const std::int64_t goods[] = {1, 9001};
    send::m_chat_show_goods_tos(21, "看", true, 7, goods);
    p_pos cell;
    cell.set_tx(12);
    cell.set_ty(30);
    send::m_move_walk_tos(cell);
    EXPECT_THAT(requests(), ElementsAre("m_chat_show_goods_tos channel_type: 21 msg: \"看\" shield: true to_role_id: 7 "
                                        "goods_list: [1, 9001]",
                                        "m_move_walk_tos pos { tx: 12 ty: 30 }"));
}

}  // namespace

}  // namespace repliesTest
