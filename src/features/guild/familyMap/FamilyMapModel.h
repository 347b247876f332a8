#pragma once

#include "base/Singleton.h"
#include "proto/family.pb.h"
#include "ui/model/BaseModel.h"

/// The escort's record, kept whole as the server last sent it.
using EscortRecord = moxproto::m_family_yabiao_info_toc;

/// Where the supply cart was last reported; a map id of 0 stands for the current map.
struct EscortCartPos {
    int64_t mapId = 0;
    int64_t x = 0;
    int64_t y = 0;
};

/// The guild escort as the server has told it: the last escort record, the cart's cell and the hand-in mark.
class FamilyMapModel : public BaseModel, public Singleton<FamilyMapModel> {
public:
    /// An escort runs while the record has an end time above 0.
    bool isInFamilyYunSongTask() const { return yunSongData_.end_time() > 0; }
    const EscortRecord& getYunSongData() const { return yunSongData_; }
    void setYunSongData(const EscortRecord& record) { yunSongData_ = record; }
    EscortCartPos& getMyCarPos() { return myCarPos_; }
    /// Takes only the fields that the record carries.
    void setMyCarPos(const moxproto::m_family_yabiao_pos_toc& record) {
        if (record.has_map_id()) myCarPos_.mapId = record.map_id();
        if (record.has_tx()) myCarPos_.x = record.tx();
        if (record.has_ty()) myCarPos_.y = record.ty();
    }
    /// Whether the side panel walks the role to the cart every few seconds; set whenever one opens.
    bool isFollowYunSong() const { return follow_; }
    void setFollowYunSong(bool follow) { follow_ = follow; }
    bool getYunSongSucc() const { return isSuss_; }
    void setYunSongSucc(bool handedIn) { isSuss_ = handedIn; }

private:
    EscortRecord yunSongData_;
    EscortCartPos myCarPos_;
    bool isSuss_ = false;
    bool follow_ = false;
};
