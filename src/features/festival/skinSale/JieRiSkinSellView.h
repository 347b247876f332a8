#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/BasePanel.h"

namespace moxproto {
class p_jieri_skin_sale_goods;
}

/// One festival skin sale: the goods in a row, the chosen one's big preview with its gift bundle, and its buy button
/// or the stamp of a goods bought.
class JieRiSkinSellView : public BasePanel {
public:
    explicit JieRiSkinSellView(const OpenCloseRequest& request);

    /// The buy button's face and caption, which stand grey until the sale's goods come.
    static constexpr const char* BUY_FACE = "#jieriskinsell/btnbg.png";
    static constexpr const char* BUY_CAPTION = "#jieriskinsell/btn1.png";

    /// The atlas of the sale that the request names, which its layout's pictures are of.
    static std::string atlasOf(const OpenCloseRequest& request);
    /// The eleven fields of a goods' `desc`, counted from 1; a missing field is "".
    static std::string field(const std::string& desc, int place);

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    void updateView();
    void select(int place);
    void buildCells();

    int64_t type_;
    int64_t iconId_;
    /// The goods by `desc` field 1, and the place of the one shown, from 1.
    std::vector<moxproto::p_jieri_skin_sale_goods> goods_;
    int selected_ = 1;
    bool cellsBuilt_ = false;
};
