#pragma once

#include "base/Singleton.h"
#include "config/InstanceMaps.h"
#include "runtime/state/GameGlobal.h"
#include "ui/model/BaseModel.h"

/// The quiz is played on a map of its own; the server keeps its state and pushes what the panels show.
class AnswerModel : public BaseModel, public Singleton<AnswerModel> {
public:
    static int64_t getMapId() { return QUIZ_MAP_ID; }
    static bool isInAnswermap() { return gameGlobal().map.mapId == QUIZ_MAP_ID; }
};
