#include "features/mainScreen/frame/MainuiQQInfoView.h"

#include "game/util/Numbers.h"

namespace {

std::string lineFor(const char* caption, const std::string& number) {
    return number.empty() || number == "0" ? "" : caption + number;
}

}  // namespace

void MainuiQQInfoView::build() {
    updateQQInfo();
    watch(ServiceContactHook::getInstance().frechangeInfo, &MainuiQQInfoView::updateQQInfo);
}

void MainuiQQInfoView::updateQQInfo() {
    const ServiceContacts contacts = GameUtil::getPlatFormSdkInfo().value_or(ServiceContacts());
    setText("group", lineFor("交流群", contacts.group_qq));
    setText("qqLabel", lineFor("客服QQ", contacts.qq));
}
