/*
 * Tracks the active list and the personal lists' files. It emits only on real changes, and ignores
 * list numbers outside the valid range.
 */
#include "station/StationListState.h"

namespace orvane {

namespace {

bool hasFile(int list)
{
    // True for 1 to 3 only; the prefix table (0) and numbers outside the lists have no file.
    return list >= StationListState::kFirstPersonalList && list < StationListState::kListCount;
}

}  // namespace

void StationListState::setActiveList(int list)
{
    // Out-of-range numbers are dropped silently, and so is the current list, which emits nothing.
    if (list < 0 || list >= kListCount || list == activeList_)
        return;
    activeList_ = list;
    emit activeListChanged(list);
}

const QString& StationListState::ListFilePath(int list) const
{
    // A static empty string, so the returned reference stays valid for lists without a file.
    static const QString none;
    return hasFile(list) ? listFilePaths_[static_cast<std::size_t>(list)] : none;
}

void StationListState::setListFilePath(int list, const QString& path)
{
    if (!hasFile(list))
        return;
    QString& stored = listFilePaths_[static_cast<std::size_t>(list)];
    if (stored == path)
        return;
    stored = path;
    emit listFileChanged(list);
}

}  // namespace orvane
