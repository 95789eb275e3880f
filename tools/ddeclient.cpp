// ddeclient: reads an item of a program's azimuth channel from the command
// line, once or every time the program sets it.

#include "platform/ChannelPaths.h"
#include "platform/ChannelProtocol.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

enum ExitCode : int {
    kOk = 0,
    kUsage = 1,
    kNoService = 2,
    kRefused = 3,
    kLost = 4,
};

constexpr auto kDescription =
    "Reads ITEM of TOPIC from the azimuth channel of the running program SERVICE\n"
    "(for Orvane: ddeclient Orvane Data Azimuth) and prints its value.\n"
    "Without --advise the current value is printed once; with it, every value the\n"
    "program sets from then on is printed on a line of its own until the program\n"
    "goes away or ddeclient is interrupted.\n"
    "\n"
    "Exit status:\n"
    "  0  the value was printed; or, with --advise, interrupted by SIGINT or SIGTERM\n"
    "  1  wrong command line\n"
    "  2  no such service: no program serves SERVICE for this user\n"
    "  3  the program refused TOPIC or ITEM\n"
    "  4  protocol error, no answer, or the link was lost";

// How long the server may take to answer one line.
constexpr int kAnswerMilliseconds = 5000;

int signalPipe[2] = {-1, -1};

extern "C" void onStopSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

bool installStopSignals()
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGTERM, &action, nullptr) == 0;
}

void printLine(const QByteArray& text)
{
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void printError(const QString& text)
{
    const QByteArray bytes = (u"ddeclient: "_s + text).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fputc('\n', stderr);
}

// A name on the command line goes into a protocol line or a file name: one
// word of printable ASCII, and for the service no path separator.
bool isPlainName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (c.unicode() <= u' ' || c.unicode() > u'~')
            return false;
    return true;
}

class ChannelReader : public QObject {
public:
    ChannelReader(QString service, QString topic, QString item, bool advise)
        : service_(std::move(service)), topic_(std::move(topic)), item_(std::move(item)), advise_(advise)
    {
        answerTimer_.setSingleShot(true);
        answerTimer_.setInterval(kAnswerMilliseconds);
        connect(&answerTimer_, &QTimer::timeout, this, [this] { fail(kLost, u"no answer from "_s + service_); });
        connect(&socket_, &QLocalSocket::connected, this, &ChannelReader::onConnected);
        connect(&socket_, &QLocalSocket::readyRead, this, &ChannelReader::onReadyRead);
        connect(&socket_, &QLocalSocket::errorOccurred, this, &ChannelReader::onError);
    }

    void start()
    {
        const QString unsafe = orvane::channel::checkSocketDirectory(orvane::channel::socketDirectory());
        if (!unsafe.isEmpty()) {
            fail(kNoService, u"no such service: "_s + service_ + u" ("_s + unsafe + u')');
            return;
        }
        socket_.connectToServer(orvane::channel::socketPath(service_));
    }

    // SIGINT or SIGTERM: leave the conversation politely and end well.
    void stop()
    {
        if (step_ == Step::Done)
            return;
        if (socket_.state() == QLocalSocket::ConnectedState) {
            socket_.write("DISCONNECT\r\n");
            socket_.flush();
        }
        finish(kOk);
    }

private:
    enum class Step { Connecting, Connect, Request, Advise, Following, Done };

    void onConnected()
    {
        ask(u"CONNECT "_s + topic_, Step::Connect);
    }

    void onError(QLocalSocket::LocalSocketError error)
    {
        if (step_ == Step::Done)
            return;
        if (step_ == Step::Connecting) {
            // Qt calls a missing socket an "invalid name"; say what it means.
            const bool nobody = error == QLocalSocket::ServerNotFoundError ||
                                error == QLocalSocket::ConnectionRefusedError;
            const QString why = nobody ? u"nothing listens at "_s + orvane::channel::socketPath(service_)
                                       : socket_.errorString();
            fail(kNoService, u"no such service: "_s + service_ + u" ("_s + why + u')');
            return;
        }
        if (error == QLocalSocket::PeerClosedError)
            fail(kLost, service_ + u" closed the link"_s);
        else
            fail(kLost, u"link lost: "_s + socket_.errorString());
    }

    void onReadyRead()
    {
        lines_.append(socket_.readAll());
        QByteArray line;
        while (step_ != Step::Done) {
            switch (lines_.next(line)) {
            case orvane::channel::LineSplitter::Status::NeedMore:
                return;
            case orvane::channel::LineSplitter::Status::TooLong:
                fail(kLost, u"protocol error: overlong line"_s);
                return;
            case orvane::channel::LineSplitter::Status::Line:
                handle(line);
                break;
            }
        }
    }

    void handle(const QByteArray& line)
    {
        using Kind = orvane::channel::ServerLine::Kind;
        const auto answer = orvane::channel::parseServerLine(line);
        if (answer.kind == Kind::Nack && step_ != Step::Following) {
            const QString what = step_ == Step::Connect ? u"topic "_s + topic_ : u"item "_s + item_;
            fail(kRefused, what + u" refused: "_s + QString::fromLatin1(answer.text));
            return;
        }
        switch (step_) {
        case Step::Connect:
            if (answer.kind != Kind::Ack)
                break;
            if (advise_)
                ask(u"ADVISE "_s + item_, Step::Advise);
            else
                ask(u"REQUEST "_s + item_, Step::Request);
            return;
        case Step::Advise:
            if (answer.kind != Kind::Ack)
                break;
            answerTimer_.stop();
            step_ = Step::Following;
            return;
        case Step::Request:
            if (!isOurData(answer))
                break;
            printLine(answer.text);
            stop();
            return;
        case Step::Following:
            if (!isOurData(answer))
                break;
            printLine(answer.text);
            return;
        case Step::Connecting:
        case Step::Done:
            return;
        }
        fail(kLost, u"protocol error: unexpected line \""_s + QString::fromLatin1(line) + u'"');
    }

    bool isOurData(const orvane::channel::ServerLine& answer) const
    {
        return answer.kind == orvane::channel::ServerLine::Kind::Data &&
               QString::fromLatin1(answer.item).compare(item_, Qt::CaseInsensitive) == 0;
    }

    void ask(const QString& text, Step next)
    {
        step_ = next;
        socket_.write(text.toLatin1() + orvane::channel::kLineEnd.toByteArray());
        answerTimer_.start();
    }

    void fail(ExitCode code, const QString& why)
    {
        if (step_ == Step::Done)
            return;
        printError(why);
        finish(code);
    }

    void finish(ExitCode code)
    {
        step_ = Step::Done;
        answerTimer_.stop();
        QCoreApplication::exit(code);
    }

    QString service_;
    QString topic_;
    QString item_;
    bool advise_ = false;
    Step step_ = Step::Connecting;
    QLocalSocket socket_;
    QTimer answerTimer_;
    orvane::channel::LineSplitter lines_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"ddeclient"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    parser.addHelpOption();
    const QCommandLineOption advise(u"advise"_s, u"Print every value set from now on, one per line."_s);
    parser.addOption(advise);
    parser.addPositionalArgument(u"SERVICE"_s, u"The program's service name, e.g. Orvane."_s);
    parser.addPositionalArgument(u"TOPIC"_s, u"The topic, e.g. Data."_s);
    parser.addPositionalArgument(u"ITEM"_s, u"The item, e.g. Azimuth."_s);
    parser.process(app);   // --help ends here with 0, an unknown option with 1

    const QStringList names = parser.positionalArguments();
    if (names.size() != 3 || !isPlainName(names[0]) || names[0].contains(u'/') ||
        !isPlainName(names[1]) || !isPlainName(names[2])) {
        printError(u"usage: ddeclient [--advise] SERVICE TOPIC ITEM (see --help)"_s);
        return kUsage;
    }

    ChannelReader reader(names[0], names[1], names[2], parser.isSet(advise));
    if (!installStopSignals()) {
        printError(u"cannot watch for interruption"_s);
        return kLost;
    }
    QSocketNotifier stopNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, &reader, &ChannelReader::stop);

    QTimer::singleShot(0, &reader, &ChannelReader::start);
    return app.exec();
}
