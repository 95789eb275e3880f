// The main window's handlers of the help pages and the About box.

#include "app/Unit1.h"

namespace orvane {

void TForm1::connectHelpAbout()
{
}

}  // namespace orvane
