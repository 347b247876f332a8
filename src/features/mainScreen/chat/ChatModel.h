#pragma once

#include <deque>
#include <optional>
#include <set>

#include "base/Singleton.h"
#include "features/mainScreen/chat/ChatEvents.h"
#include "features/mainScreen/chat/ShieldWords.h"
#include "ui/model/BaseModel.h"
#include "ui/text/HtmlUtil.h"

namespace moxproto {
class m_broadcast_laba_toc;
class m_bubble_msg_toc;
class m_chat_in_channel_toc;
class m_chat_in_pairs_toc;
}  // namespace moxproto

/// The names of the player's chat settings.
namespace ChatSetting {
inline constexpr char WORLD[] = "isRecvWorldMsg", FAMILY[] = "isRecvFamilyMsg", SYSTEM[] = "isRecvSystomMsg",
                      NEARBY[] = "isRecvNormalMsg", PRIVATE[] = "isRecvPrivateMsg", TEAM[] = "isRecvTeamMsg",
                      AUTO_PLAY_VOICE[] = "isAutoPlayVoice";
}

/// Everything that the chat shows. Lines are formatted as they arrive and last until the client exits.
class ChatModel : public BaseModel, public Singleton<ChatModel> {
public:
    static constexpr size_t MAX_LINES = 30;

    struct Record {
        ChatLinePtr msg;
        int channelIndex = 0;  ///< a tab, or LABA_TYPE
    };

    static int getChannelSignByChannel(int tab);

    // --- Lines

    void onChatInChannel(const moxproto::m_chat_in_channel_toc& message);
    void onGeneralBroadcast(const Markup& markup);
    void onChatInPairs(const moxproto::m_chat_in_pairs_toc& message);
    void onBubbleMessage(const moxproto::m_bubble_msg_toc& message);
    void onLabaShowOff(const moxproto::m_broadcast_laba_toc& message);
    /// A line of the client's own for the mixed tab. Escape the names in it.
    void addSystemMessageManul(const Markup& markup);
    /// The player's own words as the server would echo them, for showing what is not really sent.
    static moxproto::m_chat_in_channel_toc makeFakeBadMsg(const std::string& words, int tab);

    void addRecord(const ChatLinePtr& line, int tab);
    /// Oldest first.
    const std::deque<Record>& getRecord(int tab) { return chatRecord_[tab]; }
    const std::deque<Record>& getAllChatRecord() const { return allChatRecord_; }
    Signal<const Record&> recordAdded;

    // --- Horns

    void addMsgToLabaRecord(std::string content) { labaRecord_.push_front(std::move(content)); }
    /// What the player has sent, newest first.
    const std::deque<std::string>& getMsgFromLabaRecord() const { return labaRecord_; }
    /// Takes the next horn that waits for the main screen; null when there is none.
    ChatLinePtr getMsgFromTmpLabaRecord();
    bool isHaveNextTmpLabaRecord() const { return !tmpLabaRecord_.empty(); }

    // --- Private talk

    /// The partner's name; empty for none.
    void setPrivateChatData(std::string role_name) { privateChatData_ = std::move(role_name); }
    const std::string& getPrivateChatData() const { return privateChatData_; }
    /// Whether that role has written a private line.
    bool getMyPrivateList(const std::string& name) const { return myPrivateList_.contains(name); }
    bool getprivateChatRead() const { return privateChatRead_; }
    void resetprivateChatRead();

    // --- Settings, by their ChatSetting name; each is on until the player switches it off

    static bool getChatSettingVal(std::string_view name);
    static void setChatSettingVal(std::string_view name, bool value);

    const ShieldWords& shieldWords();

    /// Where the panel opens when it is not told.
    int lastTab = CHANNEL::SYSTEM;

private:
    void fileAndAnnounce(ChatLine line, int tab);
    void addMsgToTmpLabaRecord(ChatLinePtr line);

    std::map<int, std::deque<Record>> chatRecord_;
    std::deque<Record> allChatRecord_;
    std::deque<std::string> labaRecord_;
    std::deque<ChatLinePtr> tmpLabaRecord_;
    std::string privateChatData_;
    std::set<std::string> myPrivateList_;
    bool privateChatRead_ = true;
    std::optional<ShieldWords> shieldWords_;
};
