/*
 * Chooses the notice's step from its row: shown from level 400 with a gift at 600, it gives Close
 * at 300 and Keep at 500.
 */
#include "features/welfare/levelReward/LevelRewardModel.h"

LevelRewardModel::NoticeStep LevelRewardModel::noticeStep(const gameconfig::levelNoticeRow& row, int64_t roleLevel) {
    if (row.show_level() > roleLevel) return NoticeStep::Close;
    if (roleLevel < row.level()) return NoticeStep::Keep;
    if (row.check_type() == 1) return NoticeStep::ClaimAtOnce;
    return row.autoPop() ? NoticeStep::Show : NoticeStep::Keep;
}
