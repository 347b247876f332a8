#pragma once

#include <cstdint>
#include <vector>

#include "base/Singleton.h"
#include "proto/letter.pb.h"
#include "ui/model/BaseModel.h"

/// The role's inbox as the server last reported it, newest first, and what waits in it.
class MailModel : public BaseModel, public Singleton<MailModel> {
public:
    Field<std::vector<moxproto::p_letter>> letters;
    /// How many letters the inbox keeps.
    Field<int32_t> capacity;

    void setList(const moxproto::m_letter_list_toc& reply);
    void markRead(int64_t id);

    const moxproto::p_letter* find(int64_t id) const;
    static bool hasGoodsToTake(const moxproto::p_letter& letter) {
        return letter.goods_size() > 0 && !letter.goods_taken();
    }
    /// Unread, or with attachments not taken.
    static bool waits(const moxproto::p_letter& letter) { return !letter.is_read() || hasGoodsToTake(letter); }
    /// The letters that wait.
    int64_t waiting() const;
    /// The newest that waits; 0 for none.
    int64_t firstWaiting() const;
    /// The ids of the letters whose attachments are not taken yet.
    std::vector<int64_t> withGoodsToTake() const;
};
