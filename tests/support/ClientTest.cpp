#include "support/ClientTest.h"

#include <google/protobuf/text_format.h>

#include "app/Client.h"
#include "base/Containers.h"
#include "base/Log.h"
#include "base/Text.h"
#include "config/messages/MessageCatalog.h"
#include "engine/Stage.h"
#include "platform/MessageDispatcher.h"
#include "platform/net/Http.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "support/FakeSocket.h"

namespace {

constexpr double FRAME_SECONDS = 0.025;
constexpr int SERVER_DAY = 10;

struct WrittenRequest {
    const MessageKind* kind = nullptr;  ///< null for what is no frame, such as the hello
    std::string body;
};

WrittenRequest readRequest(const std::string& bytes) {
    FrameReader reader;
    reader.feed(bytes);
    const auto frame = reader.next();
    if (!frame) return {};
    return {MessageCatalog::find(MessageKind::Direction::Request, messageKey(frame->moid, frame->miid)), frame->body};
}

std::string describe(const WrittenRequest& request) {
    const std::unique_ptr<google::protobuf::Message> message(request.kind->prototype->New());
    message->ParseFromString(request.body);
    google::protobuf::TextFormat::Printer printer;
    printer.SetSingleLineMode(true);
    printer.SetUseUtf8StringEscaping(true);
    printer.SetUseShortRepeatedPrimitives(true);
    std::string fields;
    printer.PrintToString(*message, &fields);
    return std::string(text::trim(request.kind->name + " " + fields));
}

/// Visits the visible nodes in drawing order; `visit` answers whether to go on into the node's children.
void walkVisible(Node& node, const std::function<bool(Node&)>& visit) {
    if (!node.isVisible() || !visit(node)) return;
    for (Node* child : node.getChildren()) walkVisible(*child, visit);
}

std::vector<Node*> findAll(std::string_view textOrName) {
    std::vector<Node*> found;
    walkVisible(Stage::getInstance().getRoot(), [&](Node& node) {
        const bool matches = node.getName() == textOrName || node.getText() == textOrName;
        if (matches) found.push_back(&node);
        return !matches;
    });
    return found;
}

Vec2 centerOf(const Node& node) {
    return node.getWorldBox().center();
}

/// The area of whatever takes a touch on the node, or nothing when the node is out of a finger's reach.
std::optional<float> touchArea(Node& node) {
    if (node.isClippedAt(centerOf(node))) return std::nullopt;
    const auto targets = Stage::getInstance().getTouchTargets(centerOf(node));
    if (targets.empty()) return std::numeric_limits<float>::max();
    const Node& front = *targets.front();
    // A caption may lie on a button that is its sibling.
    const bool related = front.isWithin(node) || node.isWithin(front) || front.getParent() == node.getParent();
    if (!related) return std::nullopt;
    return front.getWidth() * front.getHeight();
}

}  // namespace

void ClientTest::SetUp() {
    boot();
    connect();
    GameGlobal& game = gameGlobal();
    game.serverTime = game.alreadyEnterTime = TEST_START_TIME;
    game.openedTime = TEST_START_TIME - (SERVER_DAY - 1) * SECONDS_PER_DAY;
    Client::getInstance().startFeatures();
    game.isLogined = game.loaded = game.alreadyEnterGame = true;
    socket().writes.clear();
}

void ClientTest::boot() {
    auto socket = std::make_unique<FakeSocket>();
    socket_ = socket.get();
    MessageDispatcher::getInstance().setSocket(std::move(socket));

    Http::getInstance().intercept = [this, life = life()](const HttpRequest& request) {
        if (!life.alive()) return HttpResponse{.error = HttpResponse::Error::Network};
        webRequests.push_back(request.url);
        const auto* page = findIf(webPages, [&](const auto& each) { return text::contains(request.url, each.first); });
        return page ? HttpResponse{.body = page->second} : HttpResponse{.error = HttpResponse::Error::Network};
    };

    Client::getInstance().boot();
}

void ClientTest::connect() {
    commonConfig().ip = "game.test";
    MessageDispatcher::getInstance().startNetWork(commonConfig().ip, commonConfig().port);
    socket().accept();
    frame();
}

void ClientTest::enterGame() {
    dispatchEvent<EventType::GAME_ENTER>();
    frame();
}

void ClientTest::deliver(const Message& reply) {
    deliverBytes(MessageCatalog::frame(reply));
}

void ClientTest::deliverBytes(std::string bytes) {
    socket().push(std::move(bytes));
    frame();
}

void ClientTest::parseInto(Message& record, const std::string& fields) {
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(fields, &record))
        << "not a " << record.GetTypeName() << ": " << fields;
}

Texts ClientTest::requests() {
    Texts described;
    for (const std::string& bytes : std::exchange(socket().writes, {})) {
        const WrittenRequest request = readRequest(bytes);
        if (request.kind && request.kind->name != "m_system_heartbeat_tos") described.push_back(describe(request));
    }
    return described;
}

std::vector<std::string> ClientTest::takeBodies(const Message& kind) {
    std::vector<std::string> bodies;
    for (std::string& bytes : std::exchange(socket().writes, {})) {
        WrittenRequest request = readRequest(bytes);
        if (request.kind == &MessageCatalog::of(kind)) {
            bodies.push_back(std::move(request.body));
        } else {
            socket().writes.push_back(std::move(bytes));
        }
    }
    return bodies;
}

void ClientTest::frame() {
    skip(0);
}

void ClientTest::advance(double seconds) {
    for (; seconds > 1e-9; seconds -= FRAME_SECONDS) skip(std::min(seconds, FRAME_SECONDS));
}

void ClientTest::skip(double seconds) {
    Stage::getInstance().tick(static_cast<float>(seconds));
}

void ClientTest::tap(std::string_view textOrName, int which) {
    std::vector<std::pair<float, Node*>> reachable;
    for (Node* node : findAll(textOrName)) {
        if (const auto area = touchArea(*node)) reachable.emplace_back(*area, node);
    }
    std::ranges::stable_sort(reachable, {}, &std::pair<float, Node*>::first);
    const auto* chosen = nth(reachable, which);
    if (chosen) return tap(*chosen->second);
    ADD_FAILURE() << "cannot tap \"" << textOrName << "\": it is "
                  << (find(textOrName, which) ? "covered or scrolled away" : "not there") << "; the screen shows "
                  << text::join(texts(), " | ");
}

void ClientTest::tap(Node& node) {
    Stage::getInstance().tap(centerOf(node));
    frame();
}

Node* ClientTest::find(std::string_view textOrName, int which) {
    const auto found = findAll(textOrName);
    return nth(found, which) ? *nth(found, which) : nullptr;
}

Texts ClientTest::texts() {
    return texts(Stage::getInstance().getRoot());
}

Texts ClientTest::texts(Node& root) {
    Texts found;
    walkVisible(root, [&](Node& node) {
        // The labels below a text, such as the runs of a rich text, would only repeat it.
        if (node.getText().empty()) return true;
        found.push_back(node.getText());
        return false;
    });
    return found;
}

std::string ClientTest::textOf(std::string_view name) {
    if (Node* node = find(name)) return text::join(texts(*node), "");
    ADD_FAILURE() << "no visible node is named " << name;
    return {};
}

testing::AssertionResult ClientTest::shows(std::string_view piece) {
    const Texts shown = texts();
    const bool found = std::ranges::any_of(shown, [&](const auto& each) { return text::contains(each, piece); });
    return testing::AssertionResult(found) << "the screen shows " << text::join(shown, " | ");
}

Texts ClientTest::toasts() {
    Texts found;
    for (Node* toast : findAll("toast")) found.push_back(text::join(texts(*toast), ""));
    return found;
}

Texts ClientTest::panels() {
    Texts names;
    for (const Node* view : PanelManager::views()) names.push_back(PanelManager::panelManagerTag(*view));
    return names;
}

const Texts& ClientTest::logLines() {
    Log::open();
    Log::redirect(guard([this](std::string_view line) { logLines_.emplace_back(line.substr(line.find('\t') + 1)); }));
    return logLines_;
}
