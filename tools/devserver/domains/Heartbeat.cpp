#include "base/Clock.h"
#include "devserver/core/Domain.h"
#include "proto/system.pb.h"

namespace devserver {
namespace {

/// Keeps the client's clock set.
class Heartbeat : public Domain {
    void init() override { on(&Heartbeat::beat); }
    void onConnect(Session& session) override { beat(session, {}); }

    void beat(Session& session, const moxproto::m_system_heartbeat_tos&) {
        moxproto::m_system_heartbeat_toc reply;
        reply.set_server_time(Clock::unixSeconds());
        reply.set_is_merge(false);
        session.send(reply);
    }
};

DEVSERVER_DOMAIN(Heartbeat);

}  // namespace
}  // namespace devserver
