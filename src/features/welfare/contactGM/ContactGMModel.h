#pragma once

#include <cstdint>
#include <string_view>

#include "base/Singleton.h"
#include "ui/model/BaseModel.h"

/// The cool-down between two reports to the game's designers, which the server sets, and the rules of a report's
/// fields.
class ContactGMModel : public BaseModel, public Singleton<ContactGMModel> {
public:
    static constexpr size_t MOST_TITLE_BYTES = 60, MOST_CONTACT_BYTES = 20;

    /// Seconds before the next report may go, 0 when it may.
    int64_t getCD() const;
    /// From now on the server's clock; 0 or less ends the cool-down.
    void setCD(int64_t seconds);

    /// A mail address of the simple form that the store's build asks for.
    static bool isMailAddress(std::string_view text);

private:
    int64_t coolsAt_ = 0;
};
