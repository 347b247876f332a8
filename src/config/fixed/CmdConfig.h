#pragma once

#include <string_view>
#include <vector>

/// The game-master commands of debug builds, grouped by what the player enters. `gm` is the command word; it may
/// carry a fixed first argument after "=".
namespace CmdConfig {

struct Choice {
    int index;
    std::string_view name;
};

struct OneParam {
    int number;
    std::string_view gm, lab, def, tips;
};

struct SelectAndParam {
    OneParam command;
    std::vector<Choice> choices;
};

struct OnlySelect {
    int number;
    std::string_view gm;
    std::vector<Choice> choices;  ///< the first is the command's own label
};

struct TwoParam {
    int number;
    std::string_view gm, name;
    int def_id, def_num;
    std::string_view tips1, tips2;
};

std::vector<OneParam> oneParam();
std::vector<SelectAndParam> selectAndParam();
std::vector<OnlySelect> onlySelect();
std::vector<TwoParam> twoParam();

}  // namespace CmdConfig
