#pragma once

#include "base/Singleton.h"
#include "features/quests/idleExp/IdleExpEvents.h"
#include "ui/model/BaseModel.h"

/// The last idle state that the server reported.
class GuaJiParacticeModel : public BaseModel, public Singleton<GuaJiParacticeModel> {
public:
    void setData(IdleState state) { m_tData.set(state); }
    const IdleState& getData() const { return *m_tData; }

    Field<IdleState> m_tData;
};
