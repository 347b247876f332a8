#pragma once

#include "features/mainScreen/MainUIParts.h"
#include "features/mainScreen/chat/ChatEvents.h"

class LabelContentUtil;
class ScrollView;

/// The chat box of the main screen: the latest lines, the horn's ticker, and four buttons beside them.
class MainUIChatView : public ChatBoxPart {
public:
    Node* getBagBtn() override { return find("bagBtn"); }
    Node* getGodWarBtn() override { return find("zhaohuanBtn"); }

protected:
    void build() override;
    void onEnter() override;

private:
    void placeButtons();
    void updateNotices();
    void addLine(const ChatBoxLine& news);
    void addVoiceLine(const ChatLinePtr& line);
    void showNextHorn();
    void createLabaNode(const ChatLine& horn);

    Handle<ScrollView> window_;
    Handle<LabelContentUtil> lines_;
    Handle<Node> hornLine_;
};
