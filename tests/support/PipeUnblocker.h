#pragma once
// A named pipe that nobody writes to holds a blocking open for reading for
// good. While it lives, this opens the pipe's writing end now and then and
// closes it at once, so that such an open returns and reads an empty file:
// code that waits on the pipe gives a wrong answer instead of hanging the
// test.

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace orvane::test {

class PipeUnblocker {
public:
    explicit PipeUnblocker(const QString& path)
        : name_(QFile::encodeName(path)), thread_([this] { run(); })
    {
    }
    ~PipeUnblocker()
    {
        stop_ = true;
        thread_.join();
    }
    PipeUnblocker(const PipeUnblocker&) = delete;
    PipeUnblocker& operator=(const PipeUnblocker&) = delete;

private:
    void run()
    {
        while (!stop_) {
            // Without a reader this fails at once (ENXIO) rather than waiting.
            const int writer = ::open(name_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    const QByteArray name_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

}  // namespace orvane::test
