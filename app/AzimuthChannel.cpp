// The main window's handlers of the published azimuth and its client
// conversations.

#include "app/Unit1.h"
#include "platform/AzimuthChannelServer.h"
#include "platform/DdeComponents.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace orvane {

void TForm1::connectAzimuthChannel()
{
    connect(Data, &DdeServerConv::Open, this, &TForm1::DataOpen);
    connect(Data, &DdeServerConv::Close, this, &TForm1::DataClose);
    StartAzimuthChannel(ChannelServiceName(QCoreApplication::applicationFilePath()));
}

QString TForm1::ChannelServiceName(const QString& programFile)
{
    const QString name = QFileInfo(programFile).fileName();
    return name.left(name.indexOf(u'.'));   // the whole name when it has no dot
}

void TForm1::StartAzimuthChannel(const QString& service)
{
    delete ChannelServer;
    ChannelServer = nullptr;
    DdeConversationOpen = false;
    // A name beginning with a dot leaves nothing to serve under.
    if (service.isEmpty())
        return;
    ChannelServer = new AzimuthChannelServer(service, *Data, *Azimuth, this);
}

void TForm1::DataOpen()
{
    DdeConversationOpen = true;
}

void TForm1::DataClose()
{
    DdeConversationOpen = false;
}

void TForm1::RepublishAzimuth()
{
    // Exact comparison: a change of the fraction alone publishes again too.
    if (beam_.BeamAzimuth() == PublishedAzimuth)
        return;
    PublishAzimuth();
    PublishedAzimuth = beam_.BeamAzimuth();
}

}  // namespace orvane
