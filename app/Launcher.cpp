// The main window's handlers of the pointing program launcher.

#include "app/Unit1.h"

namespace orvane {

void TForm1::connectLauncher()
{
}

}  // namespace orvane
