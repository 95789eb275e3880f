#pragma once
// What the main window keeps about its station lists besides their rows: the
// file each personal list was loaded from, the list the operator last used,
// and the two one-shot marks that keep a pick and the prefix search from
// starting each other.
//
// Lists are numbered as the window numbers them: 0 the prefix table, 1 to 3
// the personal lists, which alone have a file.

#include <QObject>
#include <QScopedValueRollback>
#include <QString>

#include <array>

namespace orvane {

class StationListState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    static constexpr int kListCount = 4;
    static constexpr int kFirstPersonalList = 1;

    // The list whose row a pick or a search last made the DX position, or
    // whose file the "My Lists" menu last asked for.
    int ActiveList() const { return activeList_; }
    void setActiveList(int list);

    // The file a personal list was loaded from; empty while none was, and
    // always for the prefix table.
    const QString& ListFilePath(int list) const;
    // Paths of lists that have no file are ignored.
    void setListFilePath(int list, const QString& path);

    // Raised for the one write of a prefix into a search field by a pick, so
    // that the write starts no search.
    bool SkipNextSearch() const { return skipNextSearch_; }
    [[nodiscard]] QScopedValueRollback<bool> skippingNextSearch() { return QScopedValueRollback<bool>(skipNextSearch_, true); }
    // Raised for the one pick a search makes, so that the pick leaves the
    // text being typed alone.
    bool SearchSelecting() const { return searchSelecting_; }
    [[nodiscard]] QScopedValueRollback<bool> selectingBySearch() { return QScopedValueRollback<bool>(searchSelecting_, true); }

signals:
    void activeListChanged(int list);
    // A personal list's file was set or forgotten.
    void listFileChanged(int list);

private:
    int activeList_ = 0;
    std::array<QString, kListCount> listFilePaths_{};
    bool skipNextSearch_ = false;
    bool searchSelecting_ = false;
};

}  // namespace orvane
