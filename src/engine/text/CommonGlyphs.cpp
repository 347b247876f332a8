#include "engine/text/CommonGlyphs.h"

#include "base/Utf8.h"

namespace {

/// The characters that the game's own texts show most, nine in ten of those in its panels, most frequent first;
/// then figures, letters and punctuation.
constexpr std::string_view COMMON_CHARACTERS =
    "级取活已奖动成领的可时战击励名前石消入进帮开次值请不装宝派日钻分数备服等能间充升一功天当获本定神确到"
    "购有是送力无得提回加点元魔未转买物排耗下第每达要新副魂您品余否剩器在阶包中行攻换启积费后经务地选计足"
    "你人我生了以量需往图收跨任验礼队即择机为件炼主激累用位个属挑大性置重最献出法过今上关会技玩家高杀通强"
    "度录放精全界寻资护对防才刷月特登自完花兑使族将则营秒返示方化称传抽再斗城至规阵子失字发喜输败伤所限参"
    "血女满合节只挂命华尊金暂利修恭福结式押没运免始赛号意仙背道内接之目标榜周火说三除霸更立交束价条连线空"
    "来期倒婚键作年该色符查员卖戴料商明贡还就率正藏场卡退世境与穿材找首印万游效打巫星御多看先五面系手息同"
    "求伍模戏设和部库离镖小表害争倍解单仓享越试段胜降增怪武灵者续总专二注箱秘理醒被配守易制载源召好长随切"
    "码操复超创殿闭造比现安隐宠售记养及唤层红皇荣清绑幸落公培填十折坐兽角套果掉继集拥惠列区镶嵌觉令捐路士"
    "0123456789/%+-:.,()[]·×"
    "，。：；！？、（）【】《》“”…—"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

const std::u32string& commonCharacters() {
    static const std::u32string characters = utf8::decode(COMMON_CHARACTERS);
    return characters;
}

const std::vector<GlyphStyle>& commonGlyphStyles() {
    // The panels' own sizes, the commonest first. The third is the outline of the buttons' captions (stroked, at the
    // toolkit's size over the second's fill), which half of the panels' first openings drew with common characters
    // that only their own frame rasterised.
    static const std::vector<GlyphStyle> styles{
        {.fontSize = 20}, {.fontSize = 22}, {.fontSize = 22, .outline = 1}, {.fontSize = 18}};
    return styles;
}
