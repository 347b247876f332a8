#pragma once

#include "ui/windows/BaseLayer.h"

/// The welfare hall's resource-loading page: how many of the resource packages that the install left for later are
/// in, and the one that is coming, as the download goes on in the background.
class ZiyuanjiazaiView : public BaseLayer {
public:
    ZiyuanjiazaiView();

protected:
    void build() override;

private:
    void refresh();
};
