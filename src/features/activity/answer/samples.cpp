#include "gallery/Samples.h"
#include "config/InstanceMaps.h"
#include "features/activity/answer/AnswerEvents.h"
#include "gallery/LocalWorld.h"

namespace gallery {
namespace {

const Samples answerSamples{
    {.name = "AnswerView", .request = {.options = AnswerQuestion{.npc_id = 1, .question_id = 1}}},
    {.name = "AnswerInfoView",
     .map = QUIZ_MAP_ID,
     .request = {.options = AnswerInfo{.my_score = 100,
                                       .my_rank = 3,
                                       .ranks = std::vector<AnswerRank>{{1, "青云子", 130}, {2, "白露", 115}}}}},
    {.name = "AnswerInfoView.ranking",
     .view = "AnswerInfoView",
     .map = QUIZ_MAP_ID,
     .request = {.options = AnswerInfo{.my_score = 100,
                                       .my_rank = 3,
                                       .ranks = std::vector<AnswerRank>{{1, "青云子", 130}, {2, "白露", 115}}}},
     .then = [](LocalWorld& world) { world.tap("查看排名"); }},
};

}  // namespace
}  // namespace gallery
