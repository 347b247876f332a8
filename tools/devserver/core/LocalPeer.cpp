/*
 * Stands in for a client by opening a session on the server directly and reading replies out of
 * that session's outbox. `play` logs the role in before it enters the world, and `takeBodies`
 * sorts what was sent by message kind.
 */
#include "devserver/core/LocalPeer.h"

#include "config/messages/MessageCatalog.h"

namespace devserver {

LocalPeer::LocalPeer(Server& server) : server_(server), session_(server.openSession()) {}

LocalPeer::~LocalPeer() {
    if (session_) session_->close();
}

void LocalPeer::play(Player& player) {
    server_.logIn(*session_, player);
    server_.enterGame(player);
}

Player& LocalPeer::player() const {
    if (!session_->player) throw std::logic_error("the peer has no role");
    return *session_->player;
}

// Empties the whole outbox at each call and files frames of other kinds for later calls; the
// reader is local, so the outbox must hold whole frames.
std::vector<std::string> LocalPeer::takeBodies(const Message& prototype) {
    FrameReader reader;
    if (session_) reader.feed(std::exchange(session_->outbox, {}));
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the loop's condition tests each frame
    while (auto frame = reader.next()) bodies_[messageKey(frame->moid, frame->miid)].push_back(std::move(frame->body));
    return std::exchange(bodies_[MessageCatalog::of(prototype).key()], {});
}

}  // namespace devserver
