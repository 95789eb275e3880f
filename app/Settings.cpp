// The main window's handlers of the settings file.

#include "app/Unit1.h"

namespace orvane {

void TForm1::connectSettings()
{
}

// Applies the settings file line by line at creation; runs only when the file
// existed at start.
void TForm1::read_configuration()
{
}

// Writes the settings when the window closes.
void TForm1::save_configuration()
{
}

}  // namespace orvane
