#pragma once
// What the main window keeps about the published azimuth: whether a client
// conversation is open on the channel's topic, and the azimuth the clock tick
// last published, so that the tick publishes again only when the beam moved.

#include <QObject>

namespace orvane {

class AzimuthPublication : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // One flag, not a count: any close clears it, whatever other
    // conversations remain.
    bool DdeConversationOpen() const { return conversationOpen_; }
    void openConversation();
    void closeConversation();

    long double PublishedAzimuth() const { return published_; }   // degrees
    // Whether `azimuth` differs from the one the tick last published, by any
    // fraction; when it does, it is taken as published.
    bool takeForRepublication(long double azimuth);

signals:
    void conversationOpened();
    void conversationClosed();

private:
    bool conversationOpen_ = false;
    long double published_ = 0.0L;
};

}  // namespace orvane
