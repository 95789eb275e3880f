// The main window's handlers of the clock and the time mode.

#include "app/Unit1.h"

namespace orvane {

void TForm1::connectClock()
{
}

}  // namespace orvane
