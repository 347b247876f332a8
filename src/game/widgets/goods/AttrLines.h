#pragma once

#include "ui/basics/Stack.h"
#include "ui/text/Labels.h"

struct AttrLine {
    std::string key;  ///< an attribute's field name, such as "attack"
    int64_t value = 0;
    std::optional<int64_t> next;  ///< what the next level brings it to
    std::string caption{};        ///< in place of the attribute's name, as "全防："
    bool percent = false;         ///< in hundredths of a percent, whatever the key
};

struct AttrLinesOptions {
    int fontSize = ui::FONT_SIZE;
    float gap = 6;
    int columns = 1;
    /// Above 0, each column is this wide and its lines stand flush left in it, so that the columns split the width
    /// they are given rather than follow one another as closely as the longest line allows.
    float columnWidth = 0;
    bool longNames = false;
    Color valueColor = ui::color::white;
};

/// Lines such as "攻击：120 → 150", with percentages written as such.
class AttrLines : public Stack {
public:
    explicit AttrLines(const AttrLinesOptions& options = {});

    void show(const std::vector<AttrLine>& lines);
    static std::string formatValue(std::string_view key, int64_t value, bool percent = false);

private:
    AttrLinesOptions options_;
};

namespace ui {
std::unique_ptr<AttrLines> newAttrLines(const std::vector<AttrLine>& lines = {}, const AttrLinesOptions& options = {});
}
