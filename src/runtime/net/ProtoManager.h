#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "runtime/Callback.h"

class Owner;

namespace google::protobuf {
class Message;
}

/// The message layer between the controllers and the socket.
namespace ProtoManager {

using Message = google::protobuf::Message;

/// Before the player is in the world only forced requests go out.
enum class Force : bool { No, Yes };

void init();

/// True when the frame was handed to the socket.
bool send(const Message& request, Force force = Force::No);

/// Sends a request that has no field to fill.
template <class Request>
bool send() {
    return send(Request::default_instance());
}

/// Registers the one handler of a reply kind; a second one is refused. It ends with `owner`.
void addListenServer(Owner* owner, const Message& kind, std::function<void(const Message&)> handler);
void removeListenServer(const Message& kind);
bool hasListener(const Message& kind);

template <class Reply, class Object, class Fn>
void addListenServer(Object* owner, Fn fn) {
    addListenServer(owner, Reply::default_instance(), [owner, fn = std::move(fn)](const Message& reply) mutable {
        callBack(owner, fn, static_cast<const Reply&>(reply));
    });
}

/// While handling is off, inbound messages are counted and dropped.
void disableHandler();
void enableHandler();

/// Switches the printing of sent and received message names on or off.
void setSendMonitorStatus();
std::uint64_t getSSize();
std::uint64_t getRSize();
void printNetSize();
void printprotostatistics(std::size_t limit = 99999);
void sendForTest();

}  // namespace ProtoManager
