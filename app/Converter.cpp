// The main window's handlers of the way to the degree converter.

#include "app/Unit1.h"

namespace orvane {

void TForm1::connectConverter()
{
}

}  // namespace orvane
