/*
 * Builds the chat window around one current tab, channelIndex_, which decides what is listed,
 * where a typed line goes and whether the settings page replaces both. A tab change passes a
 * permission check, then tears the content down and builds it anew, so list and input bar exist
 * only outside the settings tab. Records come from the shared ChatModel, first in bulk and then
 * one by one through a watcher. Outgoing text runs through checks for audience and pace before it
 * leaves as an event. The private partner must be set before the private tab is built, because the
 * prompt reads it.
 */
#include "features/mainScreen/chat/ChatView.h"

#include "base/Text.h"
#include "engine/Stage.h"
#include "features/mainScreen/chat/ChatMarkup.h"
#include "features/mainScreen/chat/ChatRecordList.h"
#include "features/mainScreen/chat/VoiceController.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/social/SocialRequests.h"
#include "game/widgets/PlayerMenu.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "ui/controls/CheckBox.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/DropDownMenu.h"

namespace {

// Counted in the unit of gameGlobal().serverTime, from which it is compared directly.
constexpr int64_t CROSS_SERVER_PAUSE = 10;

// Label first, setting key second. The order here is the order of the slots on the settings page,
// box1 to box6.
constexpr std::pair<const char*, const char*> SETTINGS[] = {
    {"接收世界消息", ChatSetting::WORLD},      {"接收帮派消息", ChatSetting::FAMILY},
    {"接收系统内容信息", ChatSetting::SYSTEM}, {"接收附近消息", ChatSetting::NEARBY},
    {"接收私聊消息", ChatSetting::PRIVATE},    {"自动播放行会语音消息", ChatSetting::AUTO_PLAY_VOICE},
};

ChatModel& chatViewModel() {
    return ChatModel::getInstance();
}

// On a cross-server map the request is ignored and CROSS opens. Elsewhere a missing or
// out-of-range index falls back to the tab shown when the window last closed.
int openingTab(std::optional<int> asked) {
    if (dataGlobal().is_cross_server) return CHANNEL::CROSS;
    return asked && *asked >= CHANNEL::WORLD && *asked <= CHANNEL::CROSS ? *asked : chatViewModel().lastTab;
}

std::unique_ptr<BaseLayer> newSettingsPage() {
    auto page = ui::newView("ChatView.settingsPage");
    page->place("title", ui::newBiaoTiFrame("屏蔽设置"));
    for (int number = 1; const auto& [label, name] : SETTINGS) {
        // Each box writes its setting as soon as it is toggled, so the page has no confirm step.
        // bind_front fixes the key, leaving the new value as the remaining argument.
        page->place("box" + text::number(number++),
                    ui::newCheckBoxButton({.label = label,
                                           .selected = ChatModel::getChatSettingVal(name),
                                           .onChange = std::bind_front(ChatModel::setChatSettingVal, name)}));
    }
    return page;
}

// The match is exact and made on the raw input: "jqx " with a trailing space is ordinary chat.
std::optional<EventType> developerPanelOf(const std::string& words) {
    if (!gameGlobal().isDebug) return std::nullopt;
    if (words == "jqx") return EventType::OPEN_CLOSE_MOXTEST_VIEW;
    if (words == "jqxx") return EventType::OPEN_CLOSE_MOXC_VIEW;
    return std::nullopt;
}

// Typed text must not bring its own angle brackets into a message: "a <b>" becomes "a*b*".
// Position links skip this step, since they are built as markup on purpose.
std::string tidied(std::string words) {
    std::erase(words, ' ');
    std::ranges::replace_if(
        words, [](char c) { return c == '<' || c == '>'; }, '*');
    return words;
}

// Returns false throughout, so a check can show its reason and fail in one expression.
bool refuse(const Markup& tip) {
    ui::showTip(tip);
    return false;
}

}  // namespace

ChatView::ChatView(const OpenCloseRequest& request)
    : options_(optionsOf<EventType::OPEN_CLOSE_CHAT_VIEW>(request)), channelIndex_(openingTab(request.index)) {}

void ChatView::build() {
    setTitleTxt("聊 天");
    // Has to precede showContent(), whose input prompt names the partner. A name without an id, or
    // the reverse, is ignored.
    if (!options_.role_name.empty() && options_.role_id != 0) updatePrivateName(options_.role_name, options_.role_id);

    tabs_ =
        place("tabs",
              ui::newTabBar(
                  {.labels = {"世  界", "综  合", "帮  派", "附  近", "私  聊", "频道设置", "跨服消息"},
                   .style = ui::MENU_TABS,
                   .tabSize = {170, 70},
                   .defaultSelected = channelIndex_,
                   .onSelect = [this](int tab) { updateChatChannel(tab); },
                   .badge = [](int tab) { return tab == CHANNEL::PRIVATE && !chatViewModel().getprivateChatRead(); }}));
    // Called directly because updateChatChannel() would return early for the tab that is already
    // current.
    showContent();
    if (inputBar_) inputBar_->setInput(options_.copy_name);

    watch(chatViewModel().recordAdded, &ChatView::onRecordAdded);
    listen<EventType::CHAT_PRIVATE_MSG_UPDATE>([this] { tabs_->refreshBadges(); });
    // Remembered because the record list hands openPlayerMenu() only a role, not the place that
    // was touched.
    Stage::getInstance().touchBegan.connect(*this, [this](Vec2 point) { lastTouch_ = point; });
}

void ChatView::onExit() {
    chatViewModel().lastTab = channelIndex_;
    ui::removeSelf(menu_);
}

// --- Tabs

void ChatView::updateChatChannel(int channel, bool force) {
    if (inputBar_) inputBar_->closePicker();
    updateButtons(channel);
    // Force rebuilds the tab already shown, which is needed when only the private partner has
    // changed.
    if ((channel == channelIndex_ && !force) || !mayEnter(channel)) return;
    // Only the model's partner is cleared; privateChatName_ stays, so coming back to the private
    // tab still addresses the same player.
    if (channel != CHANNEL::PRIVATE) chatViewModel().setPrivateChatData({});
    channelIndex_ = channel;
    showContent();
}

bool ChatView::mayEnter(int channel) {
    // A refused tab does not stay lit: the line typed next goes to the channel shown, and the lit tab says which.
    const auto stayOnShownTab = [this](const Markup& why) {
        tabs_->setSelectedIndex(channelIndex_);
        // updateChatChannel() has already set the buttons for the refused tab. After a refused
        // CROSS they would stay grey on a channel where talking is allowed.
        updateButtons(channelIndex_);
        return refuse(why);
    };
    if (channel == CHANNEL::FAMILY && myRole().family_id() <= 0) return stayOnShownTab("您尚未加入帮派");
    if (channel == CHANNEL::CROSS && !dataGlobal().is_cross_server)
        return stayOnShownTab("跨服频道只能在跨服地图中使用");
    // Only a hint: the tab still opens so that old private lines can be read, and hasAudience()
    // stops the sending.
    if (channel == CHANNEL::PRIVATE && privateChatName_.empty()) ui::showTip("您尚未选择私聊对象");
    return true;
}

void ChatView::updateButtons(int channel) {
    if (inputBar_) inputBar_->setButtonsGrey(channel == CHANNEL::CROSS && !dataGlobal().is_cross_server);
}

// The handles are tested elsewhere before use because the settings tab leaves list_ and inputBar_
// without a node.
void ChatView::showContent() {
    ui::removeSelf(list_);
    ui::removeSelf(inputBar_);
    ui::removeSelf(settings_);
    setShown({"listBg"}, channelIndex_ != CHANNEL::SETTING);
    if (channelIndex_ == CHANNEL::SETTING) {
        settings_ = place("settings", newSettingsPage());
    } else {
        showRecords();
        showInput();
    }
}

void ChatView::showRecords() {
    list_ = place("list", Node::make<ChatRecordList>([this](const OtherRole& role) { openPlayerMenu(role); }));
    const bool mixed = channelIndex_ == CHANNEL::SYSTEM;
    for (const auto& record : mixed ? chatViewModel().getAllChatRecord() : chatViewModel().getRecord(channelIndex_))
        list_->addMsg(record);
    if (channelIndex_ == CHANNEL::PRIVATE) chatViewModel().resetprivateChatRead();
}

void ChatView::showInput() {
    if (channelIndex_ != CHANNEL::FAMILY || !VoiceController::current().isVoiceExecutable()) {
        inputEditBoxStatus_ = ChatInputBar::NO_VOICE;
    }
    const bool toPartner = channelIndex_ == CHANNEL::PRIVATE && !privateChatName_.empty();
    // Every rebuild makes a new bar, so onModeChange keeps the chosen mode in the view for the
    // next one. Text typed in the old bar is not passed on.
    inputBar_ = place("inputBar", Node::make<ChatInputBar>(ChatInputBar::Options{
                                      .mode = inputEditBoxStatus_,
                                      .prompt = toPartner ? "对" + privateChatName_ + "说：" : "请在此输入您想说的话:",
                                      .onSend = [this] { sendInput(); },
                                      .onSharePosition = [this] { sharePosition(); },
                                      .onModeChange = [this](auto mode) { inputEditBoxStatus_ = mode; }}));
    updateButtons(channelIndex_);
}

void ChatView::onRecordAdded(const ChatModel::Record& record) {
    const bool belongs =
        channelIndex_ == CHANNEL::SYSTEM ? !record.msg->system_flag : channelIndex_ == record.channelIndex;
    // Also protects the settings tab, where there is no list to add to; this relies on no record
    // carrying SETTING as its channel.
    if (!belongs) return;
    list_->addMsg(record);
    // A private line that arrives while its tab is open counts as read at once.
    if (channelIndex_ == CHANNEL::PRIVATE) chatViewModel().resetprivateChatRead();
}

// --- Talking

void ChatView::sendInput() {
    if (const auto developerPanel = developerPanelOf(inputBar_->getInput())) {
        close();
        return openPanel(*developerPanel);
    }
    if (!privateChatName_.empty() && privateChatName_ == myRole().role_name()) {
        inputBar_->setInput("");
        return ui::showTip("不能给自己发送私聊信息！");
    }
    if (!hasAudience()) {
        if (channelIndex_ == CHANNEL::FAMILY) inputBar_->setInput("");
        return;
    }
    // Tidied before the empty test, so a line of nothing but spaces is refused as empty.
    const std::string words = tidied(inputBar_->getInput());
    if (words.empty()) return ui::showTip("请在此输入您想说的话");
    // Last of the checks, and ahead of clearing the input: a line refused for haste stays in the
    // bar to be sent again.
    if (!mayTalkAgain()) return;
    inputBar_->setInput("");
    say(words);
}

void ChatView::sharePosition() {
    const MyPlayer* me = ElementsManager::justGetMyPlayer();
    // The order gives at most one tip, and without a player on the map nothing happens at all.
    if (me && hasAudience() && mayTalkAgain())
        say(chat::positionLink(gameGlobal().map.mapId, me->gridPosition()).str());
}

// Asked again at sending, since the family can be lost while its tab is open.
bool ChatView::hasAudience() {
    if (channelIndex_ == CHANNEL::FAMILY && myRole().family_id() == 0) return refuse("帮派已解散");
    if (channelIndex_ == CHANNEL::PRIVATE && privateChatName_.empty()) return refuse("私聊对象为空");
    return true;
}

bool ChatView::mayTalkAgain() const {
    // With the last line at 1000, 1009 is too soon and 1010 is allowed. Outside cross-server maps
    // there is no pause.
    const bool tooSoon = dataGlobal().is_cross_server && gameGlobal().serverTime - lastsaytime_ < CROSS_SERVER_PAUSE;
    return !tooSoon || refuse("说话太频繁，请稍候！");
}

// Expects hasAudience() and mayTalkAgain() to have passed, and a list on screen. The mixed tab has
// no channel of its own to send to, so its lines go out as WORLD.
void ChatView::say(std::string msg) {
    lastsaytime_ = gameGlobal().serverTime;
    list_->scrollToBottom();
    dispatchEvent<EventType::SEND_CHAT_MESSAGE>(
        {.channelIndex = channelIndex_ == CHANNEL::SYSTEM ? CHANNEL::WORLD : channelIndex_,
         .privateChatName = privateChatName_,
         .to_role_id = privateChatId_,
         .msg = std::move(msg)});
}

// --- Other players

void ChatView::openPlayerMenu(const OtherRole& role) {
    // Offset in unscaled units; at a scale of 2 the menu corner lies (-30, 190) from the touch.
    constexpr Vec2 CORNER_FROM_TOUCH{-15, 95};
    if (role.role_name.empty() || role.role_id == dataGlobal().myId) return;

    const auto look = [this](const OtherRole& role) {
        ask<EventType::REQUEST_LOOKUP_PLAYER>(role);
        close();
    };
    const auto copyName = [this](const OtherRole& role) { inputBar_->setInput(role.role_name); };
    DropDownMenu* menu = ui::showPlayerMenu(lastTouch_ + CORNER_FROM_TOUCH * LayerManager::scaleAround(*this), role,
                                            {PlayerActions::flowers(),
                                             {"私聊", guard([this](const OtherRole& role) { talkPrivately(role); })},
                                             {"查看", guard(look)},
                                             PlayerActions::befriend(),
                                             {"复制人名", guard(copyName)}});
    if (menu) menu_ = *menu;
}

// The partner comes first because the tab's check and prompt read it. Force covers the case where
// the private tab is already open with someone else.
void ChatView::talkPrivately(const OtherRole& role) {
    updatePrivateName(role.role_name, role.role_id);
    tabs_->setSelectedIndex(CHANNEL::PRIVATE);
    updateChatChannel(CHANNEL::PRIVATE, true);
}

// Name and id change together, as both travel with each message sent.
void ChatView::updatePrivateName(const std::string& name, int64_t roleId) {
    privateChatName_ = name;
    privateChatId_ = roleId;
    chatViewModel().setPrivateChatData(name);
}
