// The main window's handlers of the published azimuth and its client conversations.

#include "app/Unit1.h"

namespace orvane {

void TForm1::connectAzimuthChannel()
{
}

}  // namespace orvane
