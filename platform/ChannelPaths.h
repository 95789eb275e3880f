#pragma once
// Where the azimuth channel's socket lives, shared by the server in the
// program and by the command-line client, so that both look in one place.

#include <QString>

namespace orvane::channel {

// $XDG_RUNTIME_DIR/dde, or /tmp/dde-<uid> when no absolute runtime folder is set.
QString socketDirectory();

// The socket of a service: the service name inside socketDirectory().
QString socketPath(const QString& service);

// Why `directory` cannot be trusted with the socket, or an empty text when it
// is a real folder (not a link) of this user that nobody else may enter.
QString checkSocketDirectory(const QString& directory);

// Creates `directory` with mode 0700 when it is missing, then checks it as
// above. Only the last component is created.
QString prepareSocketDirectory(const QString& directory);

}  // namespace orvane::channel
