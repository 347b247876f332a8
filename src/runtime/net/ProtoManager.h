#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "runtime/Callback.h"
#include "runtime/Hook.h"

class Owner;
struct MessageKind;

namespace google::protobuf {
class Message;
}

/// What the scene layer hears of the requests that the server answers by taking the role to another map
/// (`moves_role` in the schema), so that it knows what the role leaves behind however it was sent.
struct MoveHooks : HooksOf<MoveHooks> {
    /// Such a request has gone out.
    HOOK(sent, void(const MessageKind& request));
    /// The answer to one says that it was refused; heard before that answer's handler, also when it has none.
    HOOK(refused, void(const MessageKind& reply));
};

/// The message layer between the controllers and the socket.
namespace ProtoManager {

using Message = google::protobuf::Message;

void init();

/// True when the frame was handed to the socket. Before the player is in the world only the requests that the schema
/// marks `before_world` go out. Features send by the generated senders (`proto/<family>.send.h`), which call this.
bool send(const Message& request);

/// What becomes of a reply that says its request failed: `err_code` (or `error_code`) other than 0, or `succ` false.
enum class Refusal : bool {
    Shown,    ///< its `reason`, or the code's text, is shown as a tip, and the handler is not called
    Handled,  ///< the handler is called with it, and deals with it
};

/// Registers the one handler of a reply kind; a second one is refused. It ends with `owner`. `Refusal::Handled` is
/// for a kind that says whether it succeeded.
void addListenServer(Owner* owner, const Message& kind, std::function<void(const Message&)> handler,
                     Refusal refusal = Refusal::Shown);
void removeListenServer(const Message& kind);
bool hasListener(const Message& kind);

template <class Reply, class Object, class Fn>
void addListenServer(Object* owner, Fn fn, Refusal refusal = Refusal::Shown) {
    addListenServer(
        owner, Reply::default_instance(),
        [owner, fn = std::move(fn)](const Message& reply) mutable {
            callBack(owner, fn, static_cast<const Reply&>(reply));
        },
        refusal);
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
