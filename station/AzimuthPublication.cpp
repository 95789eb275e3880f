#include "station/AzimuthPublication.h"

namespace orvane {

void AzimuthPublication::openConversation()
{
    if (conversationOpen_)
        return;
    conversationOpen_ = true;
    emit conversationOpened();
}

void AzimuthPublication::closeConversation()
{
    if (!conversationOpen_)
        return;
    conversationOpen_ = false;
    emit conversationClosed();
}

bool AzimuthPublication::takeForRepublication(long double azimuth)
{
    // Exact comparison: a change of the fraction alone publishes again too.
    if (azimuth == published_)
        return false;
    published_ = azimuth;
    return true;
}

}  // namespace orvane
