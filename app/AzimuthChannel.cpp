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
    delete channelServer_;
    channelServer_ = nullptr;
    publication_.closeConversation();
    // A name beginning with a dot leaves nothing to serve under.
    if (service.isEmpty())
        return;
    channelServer_ = new AzimuthChannelServer(service, *Data, *Azimuth, this);
}

void TForm1::DataOpen()
{
    publication_.openConversation();
}

void TForm1::DataClose()
{
    publication_.closeConversation();
}

void TForm1::RepublishAzimuth()
{
    if (publication_.takeForRepublication(beam_.BeamAzimuth()))
        PublishAzimuth();
}

}  // namespace orvane
