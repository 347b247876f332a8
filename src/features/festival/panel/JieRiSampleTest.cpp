#include <gtest/gtest.h>

#include <algorithm>

#include "app/Client.h"
#include "features/festival/panel/JieRiModel.h"
#include "features/mainScreen/chat/ChatLine.h"
#include "features/mainScreen/chat/ChatModel.h"
#include "gallery/LocalWorld.h"
#include "gallery/Samples.h"
#include "gallery/Tour.h"

namespace jieRiSampleTest {

namespace {

/// The world channel's line that the festivals run, which the server sends with each list of them.
constexpr const char* FESTIVALS_LINE = "节日活动火热进行中";

long festivalLines() {
    return std::ranges::count_if(ChatModel::getInstance().getAllChatRecord(), [](const ChatModel::Record& record) {
        return record.msg->panel.contentmsg.str().find(FESTIVALS_LINE) != std::string::npos;
    });
}

// The panel's samples show the festivals as a login has them, with the line in the chat once: they asked for the list
// a second time, and their pictures showed the line twice.
TEST(JieRiSample, ThePanelsSamplesShowTheFestivalsLineOnceAsALoginDoes) {
    Client::getInstance().boot();
    for (const char* name : {"JieRiView", "JieRiView.logs"}) {
        SCOPED_TRACE(name);
        gallery::Tour tour(gallery::samplesNamed({name}).at(0));
        tour.arrive();
        tour.requestOpening();
        // Past the moment that the login asks for the list.
        gallery::LocalWorld::advance(6);
        ASSERT_TRUE(tour.findView());
        EXPECT_TRUE(JieRiModel::getInstance().isFestivalIng());
        EXPECT_EQ(festivalLines(), 1);
    }
}

}  // namespace

}  // namespace jieRiSampleTest
