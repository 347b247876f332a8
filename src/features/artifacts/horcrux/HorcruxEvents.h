#pragma once

#include "game/items/GoodsModel.h"
#include "proto/hunqi.pb.h"
#include "runtime/events/EventArgs.h"

/// A grid cell of the soul-artifact panel was tapped on the cultivation or album tab.
struct HorcruxItemClick {
    GoodsPtr goodsModel;
    bool isEquiped = false;
};

/// The depot or the worn list changed, or the search asks the grid to draw again.
DECLARE_EVENT(M_UPDATE_HUNQI_BAG);
/// An artifact was put on or taken off; a record taken off has position 0.
DECLARE_EVENT(M_HUNQI_EQUIP_TOC, moxproto::m_hunqi_equip_toc);
/// A cultivation succeeded; the model holds the new level and experience.
DECLARE_EVENT(M_HUNQI_REFINE_TOC);
/// An element change succeeded.
DECLARE_EVENT(M_HUNQI_WUXING_TOC, moxproto::m_hunqi_wuxing_toc);
/// A hole reply came, granted or not.
DECLARE_EVENT(M_HUNQI_HOLE_INFO_TOC);
/// The chosen artifacts were reset to level 1.
DECLARE_EVENT(M_HORCRUX_RESET_SUCC);
DECLARE_EVENT(M_HORCRUX_TRAIN_ITEM_CLICK, HorcruxItemClick);

/// The share tip shows the artifact that another player shared.
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_HORCRUX_SHARE_TIP, moxproto::m_hunqi_copy_share_toc);
