/*
 * Replaces the record before signalling, so that listeners read the new one.
 */
#include "features/events/luckyWheel/LuckwheelModel.h"

void LuckwheelModel::setInfo(const moxproto::m_lucky_corona_info_toc& info) {
    info_ = info;
    infoChanged.emit();
    notifyChanged();
}
