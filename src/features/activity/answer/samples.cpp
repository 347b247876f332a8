#include "gallery/Samples.h"

#include "config/InstanceMaps.h"
#include "features/activity/answer/AnswerEvents.h"
#include "gallery/LocalWorld.h"

namespace gallery {
namespace {

constexpr int64_t QUIZ_LEFT_SECONDS = 600;

/// The score panel's info: the role third behind two others.
AnswerInfo scoreInfo() {
    return {.my_score = 100, .my_rank = 3, .ranks = std::vector<AnswerRank>{{1, "青云子", 130}, {2, "白露", 115}}};
}

/// The quiz's window closes ten minutes on: the server tells the map's end time on entry, which the side panel counts
/// down to.
void windowOpen(LocalWorld& world) {
    tellTimeLeft(world, QUIZ_LEFT_SECONDS);
}

const Samples answerSamples{
    {.name = "AnswerView", .request = {.options = AnswerQuestion{.npc_id = 1, .question_id = 1}}},
    {.name = "AnswerInfoView", .map = QUIZ_MAP_ID, .prepare = windowOpen, .request = {.options = scoreInfo()}},
    {.name = "AnswerInfoView.ranking",
     .view = "AnswerInfoView",
     .map = QUIZ_MAP_ID,
     .prepare = windowOpen,
     .request = {.options = scoreInfo()},
     .then = [](LocalWorld& world) { world.tap("查看排名"); }},
    {.name = "AnswerInfoView.rules",
     .view = "AnswerInfoView",
     .map = QUIZ_MAP_ID,
     .prepare = windowOpen,
     .request = {.options = scoreInfo()},
     // The rules over the ranking, in front of it.
     .then =
         [](LocalWorld& world) {
             world.tap("查看排名");
             world.tap("活动规则");
         }},
};

}  // namespace
}  // namespace gallery
