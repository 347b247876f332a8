/*
 * Frames outgoing messages into the outbox until the session closes, and strips the client's hello
 * before bytes reach the frame reader.
 */
#include "devserver/core/Session.h"

#include "config/messages/MessageCatalog.h"

namespace devserver {

void Session::send(const Message& message) {
    if (!closing_) outbox += MessageCatalog::frame(message);
}

void Session::feed(std::string_view bytes) {
    const size_t hello = std::min(helloLeft_, bytes.size());
    helloLeft_ -= hello;
    reader_.feed(bytes.substr(hello));
}

}  // namespace devserver
