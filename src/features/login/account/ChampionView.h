#pragma once

#include <map>

#include "ui/windows/BaseLayer.h"

/// The leader of the guild that is the chosen server's champion. Hidden while there is none.
class ChampionView : public BaseLayer {
public:
    ChampionView() : BaseLayer({.layout = "log.champion"}) { setVisible(false); }

    void requestChampion(const std::string& address);

private:
    struct ChampionInfo {
        bool is_show = false;
        int64_t cate = 1;
        std::string family;
        std::string leader;
    };

    static std::optional<ChampionInfo> parse(const std::string& answer);
    void show(const ChampionInfo& champion);

    std::string address_;
    std::map<std::string, ChampionInfo> known_;
};
