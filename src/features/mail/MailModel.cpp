/*
 * Holds the inbox in one field that setList replaces whole and markRead edits in place, while the
 * other methods scan it from the front, so the first hit is the newest.
 */
#include "features/mail/MailModel.h"

#include <algorithm>

void MailModel::setList(const moxproto::m_letter_list_toc& reply) {
    // Set before the letters, because the inbox page watches the letters and reads the capacity
    // when they change.
    capacity.set(reply.max_num());
    letters.set({reply.letters().begin(), reply.letters().end()});
}

void MailModel::markRead(int64_t id) {
    const auto found = std::ranges::find(*letters, id, &moxproto::p_letter::id);
    // An unknown or already read letter leaves the field unedited.
    if (found == letters->end() || found->is_read()) return;
    letters.edit([at = found - letters->begin()](auto& list) { list[at].set_is_read(true); });
}

const moxproto::p_letter* MailModel::find(int64_t id) const {
    const auto found = std::ranges::find(*letters, id, &moxproto::p_letter::id);
    return found == letters->end() ? nullptr : &*found;
}

int64_t MailModel::waiting() const {
    return std::ranges::count_if(*letters, &MailModel::waits);
}

int64_t MailModel::firstWaiting() const {
    const auto found = std::ranges::find_if(*letters, &MailModel::waits);
    return found == letters->end() ? 0 : found->id();
}

std::vector<int64_t> MailModel::withGoodsToTake() const {
    std::vector<int64_t> ids;
    for (const auto& letter : *letters)
        if (hasGoodsToTake(letter)) ids.push_back(letter.id());
    return ids;
}
