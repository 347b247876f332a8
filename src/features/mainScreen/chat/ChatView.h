#pragma once

#include "features/mainScreen/chat/ChatInputBar.h"
#include "features/mainScreen/chat/ChatModel.h"
#include "ui/windows/BasePanel.h"

class ChatRecordList;
class TabBar;
struct OtherRole;

/// The chat window: the lines of one channel and the input line, or the receive settings.
class ChatView : public BasePanel {
public:
    explicit ChatView(const OpenCloseRequest& request);
    /// The talk of the whole game, not of a map: a line typed as the role is taken into an instance is still there
    /// to be sent on arrival.
    bool staysOverMapChange() const override { return true; }

protected:
    void build() override;
    void onExit() override;

private:
    void updateChatChannel(int channel, bool force = false);
    bool mayEnter(int channel);
    void updateButtons(int channel);
    void showContent();
    void showRecords();
    void showInput();
    void onRecordAdded(const ChatModel::Record& record);

    void sendInput();
    void sharePosition();
    /// Each says in a tip why not.
    bool hasAudience();
    bool mayTalkAgain() const;
    void say(std::string msg);

    void openPlayerMenu(const OtherRole& role);
    void talkPrivately(const OtherRole& role);
    void updatePrivateName(const std::string& name, int64_t roleId);

    ChatViewOptions options_;
    int channelIndex_;
    std::string privateChatName_;
    int64_t privateChatId_ = 0;
    int64_t lastsaytime_ = 0;
    ChatInputBar::Mode inputEditBoxStatus_ = ChatInputBar::VOICE_KEY_BOARD;
    Vec2 lastTouch_;

    Handle<TabBar> tabs_;
    Handle<ChatRecordList> list_;
    Handle<ChatInputBar> inputBar_;
    Handle<Node> settings_;
    Handle<Node> menu_;
};
