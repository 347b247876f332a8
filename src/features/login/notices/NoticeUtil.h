#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "ui/model/BaseModel.h"

/// The notices as the last change check received them.
class NoticeModel : public BaseModel, public Singleton<NoticeModel> {
public:
    void setNoticeDatas(std::vector<std::string> parts) { noticeDatas.set(std::move(parts)); }

    Field<std::vector<std::string>> noticeDatas;
    bool hasNewNotice = true;
};

/// The notice service, whose answer is one rich text in parts.
namespace NoticeUtil {

struct NoticeAnswer {
    std::vector<std::string> parts;
    std::string digest;
};

/// Asks up to four times. `done` is not called when all fail, or once `owner` has ended.
void fetch(Owner& owner, std::function<void(const NoticeAnswer&)> done);

enum class OpenOnChange : bool { No, Yes };
/// The change check: fetches the notices into the model and remembers their digest.
bool getNotice(OpenOnChange open);

void init();
/// Opens the board if the notices have changed since the last check.
void showNoticeView();
bool checkedHasNewNotice();

}  // namespace NoticeUtil
