/*
 * Asks the audio platform to preload a fixed list of effect files, so that they need not be loaded
 * when first played. The entries are file names with their extension, relative to "sounds/",
 * unlike the bare keys that `playEffect2` takes.
 */
#include "platform/Audio.h"
#include "runtime/sound/GameMusicManager.h"

namespace {

// clang-format off
constexpr const char* COMMON_EFFECTS[] = {
    "02zd072.mp3", "02zd077.mp3", "02zd082.mp3", "array.mp3", "benleizhou.mp3", "danyao.mp3", "dao.mp3", "daojian.mp3",
    "die.mp3", "die2.mp3", "huwan.mp3", "j2_banyuejianfa.mp3", "j2_benleizhou.mp3", "j2_binpaoxiao.mp3",
    "j2_canyuejianfa.mp3", "j2_cikexintiao.mp3", "j2_daolileiguang.mp3", "j2_diyuleiguang.mp3", "j2_fentianhuo.mp3",
    "j2_gongsha1.mp3", "j2_gongsha2.mp3", "j2_gongsha_nan.mp3", "j2_gongsha_nv.mp3", "j2_huoqiangshu.mp3",
    "j2_jibenjianfa.mp3", "j2_kaojuhuohuan.mp3", "j2_leidianshu.mp3", "j2_liehuowushuang.MP3", "j2_linghunhuofu.mp3",
    "j2_liuxinghuoyu.mp3", "j2_mofadun.mp3", "j2_quntizhiliaoshu.mp3", "j2_shengguanghuti.mp3", "j2_shenliwuqiong.mp3",
    "j2_taijidaofa.mp3", "j2_wanduchuanxin.mp3", "j2_xinlingkaowen.mp3", "j2_xinlingxiangtong.mp3",
    "j2_yemanchongzhuang.mp3", "j2_youminghuoqiang.mp3", "j2_zhiliaoshu.mp3", "j2_zhongdu.mp3", "jiezhi.mp3",
    "rolemove.mp3", "shan.mp3", "shuji.mp3", "s_attack1.mp3", "s_attack2.mp3", "s_attack3.mp3", "s_attack4.mp3",
    "s_die1.mp3", "s_die2.mp3", "s_finery.mp3", "s_fineryFail.mp3", "s_finerySucc.mp3", "s_monsterdie.mp3",
    "s_newMessage.mp3", "s_roleLevelUp.mp3", "s_sellGoods.mp3", "toukui.mp3", "xianglian.mp3", "xiezi.mp3",
    "yaodai.mp3", "yaoshi.mp3", "yaoshui.mp3", "yifu.mp3", "zhufuyou.mp3", "roleWalk.mp3", "roleRun.mp3",
    "horsemove.mp3", "mount.mp3", "s_windowopen.mp3", "s_windowclose.mp3", "s_button_click.mp3", "s_changeEquip.mp3",
    "j2_roleLevelUp.mp3", "map_transfer.mp3", "s_tabbar.mp3", "shengji.mp3", "jinjie.mp3",
};
// clang-format on

}  // namespace

void AudioManager::preLoadEffect() {
    // The path is put together as `playEffect2` does it: the key "die", when it has no variants,
    // plays "sounds/die.mp3", which is the string preloaded here for "die.mp3". The loop goes
    // straight to the audio platform, so neither the mute flag, the player's settings nor the
    // download check of `playEffect` applies.
    for (const char* file : COMMON_EFFECTS) Audio::getInstance().preloadEffect(std::string("sounds/") + file);
}
