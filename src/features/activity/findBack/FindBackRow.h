#pragma once

#include <string>

#include "features/activity/findBack/FindBackModel.h"

class TableCell;

namespace FindBackUtil {

/// "#findBack/N.png": N is the kind's picture number, or its map when that number is 4.
std::string kindPicture(const gameconfig::retrieveRow& row);
/// A count as a row shows it: itself below 10000, else in ten-thousands followed by "w".
std::string shortCount(int64_t count);
/// The two rewards of an entry's kind; empty ones for a kind without a row.
RetrievePreview previewOf(const RetrieveEntry& entry);

}  // namespace FindBackUtil

/// Fills a row of the retrieval page: the kind's picture, its two rewards, the times left and "找 回".
void fillFindBackRow(TableCell& cell, const RetrieveEntry& entry);
