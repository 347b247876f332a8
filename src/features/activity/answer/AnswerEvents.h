#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/events/EventArgs.h"

/// A quiz elder that the player has touched on the quiz map.
struct AnswerTouch {
    int64_t id = 0;
};
DECLARE_EVENT(SENDANSWERTOUCH, AnswerTouch);

struct AnswerChoice {
    int64_t npcId = 0;
    int64_t questionId = 0;
    int option = 0;  ///< 1 to 4
};
DECLARE_EVENT(REQUEST_SUBIT_QUESTION, AnswerChoice);

/// The question that an elder asks.
struct AnswerQuestion {
    int64_t npc_id = 0;
    int64_t question_id = 0;
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_ANSWER_VIEW, AnswerQuestion);

struct AnswerRank {
    int64_t rank = 0;
    std::string role_name;
    int64_t score = 0;
};

/// What an info message carries; a field that it leaves out keeps its last value.
struct AnswerInfo {
    std::optional<int64_t> my_score, my_rank, left_time;
    std::optional<std::vector<AnswerRank>> ranks;
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_ANSWER_INFO_VIEW, AnswerInfo);
