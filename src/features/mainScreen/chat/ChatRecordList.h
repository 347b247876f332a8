#pragma once

#include "features/mainScreen/chat/ChatModel.h"
#include "game/social/SocialEvents.h"
#include "ui/lists/ScrollView.h"
#include "ui/text/HtmlUtil.h"

class HtmlLabel;
class LabelContentUtil;

/// The lines of one tab of the chat panel, the newest at the bottom.
class ChatRecordList : public ScrollView {
public:
    /// `onRole` hears a touch on a name or a portrait.
    explicit ChatRecordList(std::function<void(const OtherRole&)> onRole);

    void addMsg(const ChatModel::Record& record);

private:
    std::unique_ptr<HtmlLabel> newLinkedText(const ChatLinePtr& line, Markup markup, float width = 0) const;
    std::unique_ptr<Node> newPlayerRow(const ChatModel::Record& record) const;
    std::unique_ptr<Node> newTitleLine(const ChatModel::Record& record) const;
    std::unique_ptr<Node> newPortrait(const ChatLinePtr& line) const;

    std::function<void(const OtherRole&)> onRole_;
    LabelContentUtil& rows_;
    bool follows_ = true;
};
