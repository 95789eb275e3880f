// The main window's handlers of the station lists.

#include "app/Unit1.h"

namespace orvane {

void TForm1::connectStationLists()
{
}

// Puts the built-in prefix table into its list, ready for selection.
void TForm1::PreparePrefixTable()
{
}

// Each personal list that shows nothing shows its first row.
void TForm1::SelectFirstPersonalEntries()
{
}

void TForm1::LoadListFile(int list, const QString& path)
{
    Q_UNUSED(list);
    Q_UNUSED(path);
}

}  // namespace orvane
