/*
 * Carries protobuf messages between the controllers and the socket, with one handler for each
 * reply kind. An inbound frame is counted, matched to a handler by its key, parsed, checked for a
 * refusal and then handed over, either at once or through a queue that a timer drains. Outbound
 * requests pass the connection and world checks in `send` before they are framed and written.
 * Handlers, queue, counters and switches live in the single `Traffic`.
 */
#include "runtime/net/ProtoManager.h"

#include <google/protobuf/message.h>

#include <deque>
#include <unordered_map>

#include "base/Batch.h"
#include "base/ByteSize.h"
#include "base/Containers.h"
#include "base/Failure.h"
#include "config/messages/MessageCatalog.h"
#include "platform/MessageDispatcher.h"
#include "runtime/Helper.h"
#include "runtime/state/Developer.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/TimerManager.h"
#include "runtime/util/UserKeys.h"

namespace ProtoManager {
namespace {

// Spreads a burst over several runs of the timer: 20 queued frames take four, as 6, 6, 6 and 2.
constexpr int PROTO_QUEUE_PER_FRAME = 6;
constexpr char QUEUED_MODE_KEY[] = "needtimerproto";
constexpr std::string_view MONITOR_QUIET_MESSAGES[] = {"m_move_walk_path_toc", "m_move_walk_path_tos",
                                                       "m_move_walk_tos", "m_system_heartbeat_toc",
                                                       "m_system_heartbeat_tos"};

// A registration whose owner has ended may stay in the map; `handlerOf` treats it as absent, so a
// new one can take its place.
struct Handler {
    LifeToken life;
    const MessageKind* kind;
    std::function<void(const Message&)> call;
    Refusal refusal;
};

struct Traffic : Singleton<Traffic>, Owner {
    /// Shared, so that a handler outlives its own removal.
    std::shared_ptr<const Handler> handlerOf(std::uint32_t key) const {
        auto handler = valueOr(handlers, key);
        return handler && handler->life.alive() ? handler : nullptr;
    }

    std::unordered_map<std::uint32_t, std::shared_ptr<const Handler>> handlers;
    std::unordered_map<std::uint32_t, std::uint64_t> receivedByKey;
    std::deque<Frame> queue;
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesReceived = 0;
    bool handling = true;
    bool monitoring = false;
};

const MessageKind* findReply(std::uint32_t key) {
    return MessageCatalog::find(MessageKind::Direction::Reply, key);
}

std::string replyName(std::uint32_t key) {
    const MessageKind* kind = findReply(key);
    return kind ? kind->name : std::to_string(key);
}

void monitor(std::string_view verb, const std::string& name) {
    if (!contains(MONITOR_QUIET_MESSAGES, name)) gprint("{}{}", verb, name);
}

void write(std::string_view bytes) {
    MessageDispatcher::getInstance().sendMessageToServer(bytes);
    Traffic::getInstance().bytesSent += bytes.size();
}

void printDropped(const Frame& frame) {
    const MessageKind* kind = findReply(messageKey(frame.moid, frame.miid));
    if (!kind) {
        gprint("接收数据错误:{},{}", frame.moid, frame.miid);
    } else if (Traffic::getInstance().handling) {
        gprint("收到协议没有监听:{}", kind->name);
    } else {
        gprint("忽略这个协议:{}", kind->name);
    }
}

/// Shows why a request was refused; true when it was not.
bool accepted(const Message& reply) {
    const Outcome outcome = MessageCatalog::outcomeOf(reply);
    if (!outcome.succeeded) Helper::showRefusal(outcome.code, outcome.reason);
    return outcome.succeeded;
}

void handle(const Frame& frame) {
    Traffic& traffic = Traffic::getInstance();
    const auto key = messageKey(frame.moid, frame.miid);
    // Counted before any test, so the statistics include frames that are dropped or fail to parse.
    traffic.bytesReceived += frame.body.size();
    ++traffic.receivedByKey[key];
    if (traffic.monitoring) monitor("接收协议:", replyName(key));

    // With handling off there is no handler, and the kind is then looked up only to name the
    // message in the debug print.
    const auto handler = traffic.handling ? traffic.handlerOf(key) : nullptr;
    const MessageKind* kind = handler ? handler->kind : findReply(key);
    // The answer to a request that moves the role is read for its refusal even where nothing handles it.
    if (!handler && !(traffic.handling && kind && kind->movesRole)) {
        if (gameGlobal().isDebug) printDropped(frame);
        return;
    }
    // `kind` cannot be null here: a handler brings its own, and without a handler the test above
    // has required one.
    const std::unique_ptr<Message> reply(kind->prototype->New());
    if (!reply->ParseFromString(frame.body)) return moxprint("fuck:{}{}", frame.moid, frame.miid);
    guarded(kind->name, [&] {
        if (kind->movesRole && !MessageCatalog::outcomeOf(*reply).succeeded)
            callHook(MoveHooks::getInstance().refused, *kind);
        if (!handler) return;
        // With `Refusal::Shown`, `accepted` shows the reason and the handler is skipped; with
        // `Refusal::Handled` the test stops at its first half and the handler sees the failed
        // reply.
        if (handler->refusal == Refusal::Shown && !accepted(*reply)) return;
        handler->call(*reply);
    });
}

void drainQueue() {
    auto& queue = Traffic::getInstance().queue;
    const Batch batch;
    for (int handled = 0; handled < PROTO_QUEUE_PER_FRAME && !queue.empty(); ++handled) {
        // Taken off the queue before it is handled, so a frame whose handling throws is not met
        // again in the next run.
        const Frame frame = std::move(queue.front());
        queue.pop_front();
        handle(frame);
    }
}

}  // namespace

void init() {
    Traffic& traffic = Traffic::getInstance();
    auto& onFrame = MessageDispatcher::getInstance().handlers.message;
    // Queueing is on when the value stored under the key equals the key itself. It is read only
    // here, so a change takes effect at the next `init`.
    if (GameUtil::getUserKey(QUEUED_MODE_KEY) != QUEUED_MODE_KEY) {
        onFrame = handle;
        return;
    }
    onFrame = traffic.guard([&traffic](const Frame& frame) { traffic.queue.push_back(frame); });
    TimerManager::addTimer(
        &traffic, "protoManager", [](double) { drainQueue(); }, 0);
}

bool send(const Message& request) {
    if (gameGlobal().netState != NET_STATE_CONNECTED) return false;
    const MessageKind& kind = MessageCatalog::of(request);
    // A drop clears `alreadyEnterGame`, so after a reconnect too only the `beforeWorld` requests
    // go out until the world is entered again.
    if (!kind.beforeWorld && !gameGlobal().alreadyEnterGame) {
        gprint("注意发送失败:{} , {}", kind.moid, kind.miid);
        return false;
    }
    write(MessageCatalog::frame(request));
    if (Traffic::getInstance().monitoring) monitor("发送协议:", kind.name);
    // Told only after the write, so the scene layer does not hear of a request that was held back
    // above.
    if (kind.movesRole) callHook(MoveHooks::getInstance().sent, kind);
    return true;
}

void addListenServer(Owner* owner, const Message& example, std::function<void(const Message&)> handler,
                     Refusal refusal) {
    const MessageKind& kind = MessageCatalog::of(example);
    // Wrong registrations throw at once: a request kind has no inbound frames to handle, and
    // `Refusal::Handled` needs a reply that can report failure.
    if (kind.direction != MessageKind::Direction::Reply) throw std::invalid_argument(kind.name + " is not a reply");
    if (refusal == Refusal::Handled && !kind.saysWhetherItSucceeded()) {
        throw std::invalid_argument(kind.name + " says nothing of a refusal to handle");
    }

    Traffic& traffic = Traffic::getInstance();
    // While the present owner lives, its handler stays and the new one is discarded with a log
    // line, without an error to the caller.
    if (!traffic.handlerOf(kind.key())) {
        traffic.handlers[kind.key()] = std::make_shared<Handler>(owner->life(), &kind, std::move(handler), refusal);
    } else if (gameGlobal().isDebug) {
        gprint("重复监听协议名：-----{}-----", kind.name);
    } else {
        gprint("协议重复监听,协议名：{}", kind.key());
    }
}

void removeListenServer(const Message& kind) {
    Traffic::getInstance().handlers.erase(MessageCatalog::of(kind).key());
}

bool hasListener(const Message& kind) {
    return Traffic::getInstance().handlerOf(MessageCatalog::of(kind).key()) != nullptr;
}

void disableHandler() {
    Traffic::getInstance().handling = false;
}

void enableHandler() {
    Traffic::getInstance().handling = true;
}

void setSendMonitorStatus() {
    Traffic::getInstance().monitoring ^= true;
}

std::uint64_t getSSize() {
    return Traffic::getInstance().bytesSent;
}

std::uint64_t getRSize() {
    return Traffic::getInstance().bytesReceived;
}

void printNetSize() {
    moxprint("发送:{}\t接收:{}", sizeText(getSSize()), sizeText(getRSize()));
}

void printprotostatistics(std::size_t limit) {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> ranking;
    // The count comes first in the pair so that sorting ranks by it, with ties going to the larger
    // key: counts 5, 9, 5 for keys 10, 3, 12 print as keys 3, 12, 10.
    for (const auto& [key, count] : Traffic::getInstance().receivedByKey) ranking.emplace_back(count, key);
    std::ranges::sort(ranking, std::greater());
    // The smaller of the two sizes is used because `resize` with a larger limit would pad the list
    // with zero entries.
    ranking.resize(std::min(limit, ranking.size()));
    for (const auto& [count, key] : ranking) gprint("{}\t{}", count, replyName(key));
}

void sendForTest() {
    constexpr char ZEROS = 23;
    // Braces make a string of the two bytes 0 and 23, parentheses one of 23 zero bytes, 25 bytes
    // in all. It skips `send`, so only the connection is checked, but `write` still counts the
    // bytes.
    if (gameGlobal().netState == NET_STATE_CONNECTED) write(std::string{0, ZEROS} + std::string(ZEROS, 0));
}

}  // namespace ProtoManager
