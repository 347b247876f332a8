#pragma once

#include <cstdint>

#include "base/Singleton.h"
#include "ui/model/BaseModel.h"

/// The template's server state: one gift, and until when it is on offer.
class TestModel : public BaseModel, public Singleton<TestModel> {
public:
    Field<int64_t> endTime;
    Field<bool> canFetch;
};
