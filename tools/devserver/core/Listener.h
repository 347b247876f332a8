#pragma once

#include <memory>

namespace devserver {

class Server;

/// Carries the bytes of the server's sessions over TCP, on loopback only, without ever blocking.
class Listener {
public:
    Listener(Server& server, int port);
    ~Listener();

    int port() const;
    /// Accepts new connections and feeds each session what has arrived for it.
    void receive();
    /// Writes the sessions' outboxes and closes the connections of those that end.
    void send();

private:
    struct State;

    Server& server_;
    std::unique_ptr<State> state_;
};

}  // namespace devserver
