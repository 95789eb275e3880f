#pragma once
// The few Unix-domain stream socket calls the azimuth channel's server makes,
// straight on the system: every socket is non-blocking and closed on exec,
// nothing raises SIGPIPE, and a failure comes back as its errno value.
//
// The program serves one small line protocol to a handful of local clients;
// these calls are all it needs, and a network library would bring a dozen
// shared objects into every start for them.

#include <QByteArray>
#include <QByteArrayView>

namespace orvane::unixsocket {

// An owned file descriptor, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }

    bool isValid() const { return fd_ >= 0; }
    int get() const { return fd_; }
    int release();
    void close();

private:
    int fd_ = -1;
};

// A listening socket at `path` (a file name in the system's encoding), its
// file readable and writable by the user only. Whatever file is at `path`
// is replaced: the caller has made sure it belongs to nobody alive. On
// failure the descriptor is invalid and `error` holds the errno value.
Descriptor listenAt(const QByteArray& path, int backlog, int& error);

// Whether a server takes links at `path`. Never waits: a server whose queue
// of waiting links is full is alive, and counts as taking them.
bool someoneListens(const QByteArray& path);

// The next waiting link of `listener`. An invalid descriptor when there is
// none: `error` is 0 when none is waiting, else the errno value of a failure
// that leaves the link waiting (no file handle left, say).
Descriptor acceptNext(int listener, int& error);

// What one read or write came to.
struct Transfer {
    enum class Status {
        Moved,        // `bytes` went through (none only of none)
        WouldBlock,   // nothing can go through now; try when told
        EndOfStream,  // the peer has closed its end (reads only)
        Broken,       // the link is gone
    };
    Status status;
    qsizetype bytes = 0;
};

Transfer receiveSome(int fd, char* buffer, qsizetype capacity);
Transfer sendSome(int fd, QByteArrayView bytes);

}  // namespace orvane::unixsocket
