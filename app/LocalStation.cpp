// The main window's handlers of the way to the local station window.

#include "app/Unit1.h"

namespace orvane {

void TForm1::connectLocalStation()
{
}

}  // namespace orvane
