#pragma once

#include <cstdint>
#include <string>

#include "ui/windows/BaseLayer.h"

class HolidayCheerModel;

/// A page of the holiday cheer panel, for the sub-activity `id`: it reads that sub-activity's record and shows nothing
/// of it while the record is missing. Most pages begin with the period and the rules.
class CheerTab : public BaseLayer {
public:
    explicit CheerTab(int64_t id) : id_(id) {}

protected:
    static HolidayCheerModel& model();
    /// "活动时间：" with the period in green, and "活动规则：" with the server's rule text.
    void showRules(int64_t start, int64_t end, const std::string& depict);

    int64_t id_;
};
