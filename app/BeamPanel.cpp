// The main window's handlers of the operator's controls of the beam panel.

#include "app/Unit1.h"

namespace orvane {

void TForm1::connectBeamPanel()
{
}

}  // namespace orvane
