#include "platform/UnixSockets.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvane::unixsocket {
namespace {

constexpr int kStreamFlags = SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC;
constexpr mode_t kUserOnly = S_IRUSR | S_IWUSR;

// The address of `path`, or false when it does not fit in one.
bool addressOf(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    // The name must end with a NUL within sun_path.
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

const sockaddr* generic(const sockaddr_un& address)
{
    return reinterpret_cast<const sockaddr*>(&address);
}

Transfer failure(int error)
{
    if (error == EAGAIN || error == EWOULDBLOCK || error == EINTR)
        return {Transfer::Status::WouldBlock};
    return {Transfer::Status::Broken};
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
}

int Descriptor::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void Descriptor::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

Descriptor listenAt(const QByteArray& path, int backlog, int& error)
{
    sockaddr_un address;
    if (!addressOf(path, address)) {
        error = ENAMETOOLONG;
        return {};
    }
    Descriptor socket(::socket(AF_UNIX, kStreamFlags, 0));
    if (!socket.isValid()) {
        error = errno;
        return {};
    }
    if (::unlink(path.constData()) != 0 && errno != ENOENT) {
        error = errno;
        return {};
    }
    if (::bind(socket.get(), generic(address), sizeof address) != 0
        || ::chmod(path.constData(), kUserOnly) != 0
        || ::listen(socket.get(), backlog) != 0) {
        error = errno;
        return {};
    }
    return socket;
}

bool someoneListens(const QByteArray& path)
{
    sockaddr_un address;
    if (!addressOf(path, address))
        return false;
    const Descriptor probe(::socket(AF_UNIX, kStreamFlags, 0));
    if (!probe.isValid())
        return false;
    if (::connect(probe.get(), generic(address), sizeof address) == 0)
        return true;
    // A Unix-domain connect completes at once or fails at once; EAGAIN says
    // the server is there but its queue is full.
    return errno == EAGAIN;
}

Descriptor acceptNext(int listener, int& error)
{
    for (;;) {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            error = 0;
            return Descriptor(fd);
        }
        // A link that broke while it waited is dropped by the system; the
        // next one may still be good.
        if (errno == ECONNABORTED || errno == EINTR)
            continue;
        error = (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : errno;
        return {};
    }
}

Transfer receiveSome(int fd, char* buffer, qsizetype capacity)
{
    const ssize_t got = ::recv(fd, buffer, size_t(capacity), 0);
    if (got > 0)
        return {Transfer::Status::Moved, qsizetype(got)};
    if (got == 0)
        return {Transfer::Status::EndOfStream};
    return failure(errno);
}

Transfer sendSome(int fd, QByteArrayView bytes)
{
    // MSG_NOSIGNAL: a client that has gone is a broken link, not a signal
    // that ends the program.
    const ssize_t sent = ::send(fd, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL);
    if (sent >= 0)
        return {Transfer::Status::Moved, qsizetype(sent)};
    return failure(errno);
}

}  // namespace orvane::unixsocket
