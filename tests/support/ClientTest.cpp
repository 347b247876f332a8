/*
 * Runs the whole client inside the test process, with a scripted socket and a web intercept in
 * place of the network and a clock that moves only when the Stage is ticked. Boot must come before
 * connect, because it sets the socket that the later steps use. What the test plays as the server
 * is queued in that socket and reaches the client when a frame polls it. The socket's list of
 * writes is shared by the readers of requests, which take out what they return, so a request is
 * seen once.
 */
#include "support/ClientTest.h"

#include <google/protobuf/text_format.h>

#include "app/Client.h"
#include "base/Containers.h"
#include "base/Log.h"
#include "base/Text.h"
#include "config/messages/MessageCatalog.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "gallery/Screen.h"
#include "game/scene/MapPanels.h"
#include "game/scene/SceneEvents.h"
#include "platform/MessageDispatcher.h"
#include "platform/net/Http.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "support/FakeSocket.h"
#include "ui/windows/PanelOpener.h"

namespace {

constexpr double FRAME_SECONDS = 0.025;
constexpr int SERVER_DAY = 10;

struct WrittenRequest {
    const MessageKind* kind = nullptr;  ///< null for what is no frame, such as the hello
    std::string body;
};

// Each write is parsed by a fresh reader, so no bytes carry over from one write to the next. Bytes
// without a complete frame give a null kind, which callers check before they use the request.
WrittenRequest readRequest(const std::string& bytes) {
    FrameReader reader;
    reader.feed(bytes);
    const auto frame = reader.next();
    if (!frame) return {};
    return {MessageCatalog::find(MessageKind::Direction::Request, messageKey(frame->moid, frame->miid)), frame->body};
}

// The kind must not be null: its prototype supplies an empty message of the right type, so any
// request can be printed without naming its class. The trim drops the space left at the end, for
// instance when a request has no fields set.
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

}  // namespace

void ClientTest::SetUp() {
    boot();
    connect();
    GameGlobal& game = gameGlobal();
    game.serverTime = game.alreadyEnterTime = TEST_START_TIME;
    // The opening day counts as day 1, so on day 10 the server opened 10 - 1 = 9 days before the
    // start time.
    game.openedTime = TEST_START_TIME - (SERVER_DAY - 1) * SECONDS_PER_DAY;
    Client::getInstance().startFeatures();
    game.isLogined = game.loaded = game.alreadyEnterGame = true;
    // Drops the hello, the login and whatever the features sent as they started, so a test begins
    // with an empty list.
    socket().writes.clear();
}

void ClientTest::boot() {
    boot(std::make_unique<FakeSocket>());
}

void ClientTest::boot(std::unique_ptr<FakeSocket> socket) {
    // The dispatcher takes ownership below, so the plain pointer has to be taken before the move.
    socket_ = socket.get();
    MessageDispatcher::getInstance().setSocket(std::move(socket));

    // Http is a singleton and can keep this callback after the fixture ends, so the life token is
    // checked before any member is touched. The address is recorded before the lookup, so failed
    // requests are listed too.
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
    // Accept follows startNetWork because connecting a FakeSocket clears its queued news.
    socket().accept();
    frame();  // the hello
    frame();  // the login, which waits for the next frame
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
    // A misspelt field fails the test without stopping it.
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

Texts ClientTest::requests(std::string_view kindPrefix) {
    Texts found = requests();
    std::erase_if(found, [&](const std::string& request) { return !request.starts_with(kindPrefix); });
    return found;
}

std::vector<std::string> ClientTest::takeBodies(const Message& kind) {
    std::vector<std::string> bodies;
    // The list is swapped out first, so the other requests can be put back into it during the
    // loop, in their old order, for a later call to find.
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

void ClientTest::mapChangedTo(int64_t mapId) {
    // The id is set first, so the panels and the listeners already find the new map in the global
    // state.
    gameGlobal().map.mapId = mapId;
    MapPanels::arriveOn(mapId);
    dispatchEvent<EventType::CHANGED_MAP>();
    dispatchEvent<EventType::CHANGED_MAP_A>();
}

void ClientTest::frame() {
    skip(0);
}

void ClientTest::advance(double seconds) {
    // The last frame takes the remainder: 0.06 runs as 0.025, 0.025 and 0.01. The tolerance keeps
    // a rounding residue from costing an extra frame.
    for (; seconds > 1e-9; seconds -= FRAME_SECONDS) skip(std::min(seconds, FRAME_SECONDS));
}

void ClientTest::skip(double seconds) {
    Stage::getInstance().tick(static_cast<float>(seconds));
}

void ClientTest::tap(std::string_view textOrName, int which) {
    if (Node* node = screen::findTappable(textOrName, which)) return tap(*node);
    ADD_FAILURE() << screen::whyNotTappable(textOrName, which);
}

void ClientTest::tap(Node& node) {
    screen::tap(node);
    frame();
}

Node* ClientTest::find(std::string_view textOrName, int which) {
    const auto found = screen::findAll(textOrName);
    return nth(found, which) ? *nth(found, which) : nullptr;
}

Rect ClientTest::pictureBox(Node& root, std::string_view picture) {
    Rect box;
    root.forEachNode([&box, picture](Node& node) {
        const auto* sprite = dynamic_cast<Sprite*>(&node);
        // A box that is no longer empty marks the first match, and later sprites leave it alone.
        if (box.empty() && sprite && sprite->getPicture() == picture) box = sprite->getWorldBox();
    });
    return box;
}

Texts ClientTest::texts() {
    return texts(Stage::getInstance().getRoot());
}

Texts ClientTest::texts(Node& root) {
    return screen::texts(root);
}

std::string ClientTest::textOf(std::string_view name) {
    if (Node* node = find(name)) return text::join(texts(*node), "");
    ADD_FAILURE() << "no visible node is named " << name;
    return {};
}

testing::AssertionResult ClientTest::shows(std::string_view piece) {
    const Texts shown = texts();
    // Each text is searched by itself, so a piece split over two nodes is not found.
    const bool found = std::ranges::any_of(shown, [&](const auto& each) { return text::contains(each, piece); });
    return testing::AssertionResult(found) << "the screen shows " << text::join(shown, " | ");
}

Texts ClientTest::toasts() {
    Texts found;
    for (Node* toast : screen::findAll("toast")) found.push_back(text::join(texts(*toast), ""));
    return found;
}

std::string ClientTest::lastToast() {
    const Texts shown = toasts();
    return shown.empty() ? "" : shown.back();
}

Texts ClientTest::panels() {
    Texts names;
    for (const Node* view : PanelManager::views()) names.push_back(PanelManager::panelManagerTag(*view));
    return names;
}

bool ClientTest::isOpen(std::string_view panel) {
    const PanelSlot* slot = PanelRegistry::find(panel);
    return slot && slot->isOpen();
}

std::vector<EventType> ClientTest::panelEvents() {
    std::vector<EventType> events;
    for (const EventType event : allEvents()) {
        if (kindOf(event) == EventKind::Panel && event != EventType::CLOSE_MISSION_VIEW) events.push_back(event);
    }
    return events;
}

void ClientTest::openEveryPanel() {
    // Stays in scope to the end, so it also covers the frames run after the panels open.
    const ExpectedFailures ignored;
    for (const EventType event : panelEvents()) openPanel(event);
    advance(0.1);
}

const Texts& ClientTest::logLines() {
    Log::open();
    // A line without a tab is kept whole, since npos + 1 wraps to 0. The returned reference is to
    // the growing list, so later lines appear in it without another call.
    Log::redirect(guard([this](std::string_view line) { logLines_.emplace_back(line.substr(line.find('\t') + 1)); }));
    return logLines_;
}
