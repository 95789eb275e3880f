// The main window's handlers of the DX position fields.

#include "app/Unit1.h"

namespace orvane {

void TForm1::connectDxEntry()
{
}

}  // namespace orvane
