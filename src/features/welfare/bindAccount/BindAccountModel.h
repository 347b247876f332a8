#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Singleton.h"
#include "ui/model/BaseModel.h"

/// The partnership with the Zudad streaming platform, served by the account-binding web service: the draw code kept on
/// the device and the rules of the service's answers. It holds no state of its own.
class BindAccountModel : public BaseModel, public Singleton<BindAccountModel> {
public:
    /// Answer codes of the binding service.
    static constexpr int64_t BOUND = 0, ALREADY_BOUND = 55;

    /// The draw code handed out to this role of this server, empty when none yet.
    static std::string storedDrawCode();
    static void storeDrawCode(int64_t code);
    static void markAccountBound();

    /// The draw code that an answer of the draw-code service reads as: a whole number above 0.
    static std::optional<int64_t> drawCodeOf(const std::string& answer);

    struct BindAnswer {
        int64_t code = -1;
        std::string msg;
    };
    /// Nothing when the answer is no JSON object.
    static std::optional<BindAnswer> bindAnswerOf(const std::string& answer);

    static std::string drawCodeAddress();
    static std::string bindAddress(const std::string& account);
    /// The address of the event's information page, which the draw-code rules name.
    static std::string eventPage();
};
