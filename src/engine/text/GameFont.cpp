#include "engine/text/GameFont.h"

#include "platform/Files.h"

const std::string& gameFontFile() {
    static const std::string file =
        Files::getInstance().find("fonts/default.ttf").value_or("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    return file;
}
