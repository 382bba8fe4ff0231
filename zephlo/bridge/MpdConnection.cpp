/*
 * Speaks MPD's line protocol over a TCP or local socket, connecting only when a command needs it.
 * open checks for the "OK MPD " greeting, sends the password when one is set and, on a socket,
 * reads music_directory from config. run sends one command through runOnce; runEach sends commands
 * as command lists of at most kListCommands, carrying on after one that MPD refused. Every reply
 * line passes through readLine, and send and nextLine bound their waits by kLineWaitMs. A timeout
 * or a line out of place closes the device.
 */
#include "zephlo/bridge/MpdConnection.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTcpSocket>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bridge {

namespace {

// How long connectDevice waits for a TCP or local socket to connect.
constexpr int kConnectWaitMs = 1000;
// MPD answers a local client at once; a line that takes longer than this is not coming.
constexpr int kLineWaitMs = 5000;
// MPD refuses a command list above its size limit, and answers one only when all of it ran:
// long queues go in parts.
constexpr qsizetype kListCommands = 64;

// A line break would end the command early and make the rest of it another command.
bool isOneLine(const QString& command) { return !command.contains(u'\n'); }

QString quoted(const QString& argument)
{
    QString text = argument;
    text.replace(u'\\', u"\\\\"_s).replace(u'"', u"\\\""_s);
    return u'"' + text + u'"';
}

} // namespace

QString mpdCommand(const QString& name, const QStringList& arguments)
{
    QString command = name;
    for (const QString& argument : arguments)
        command += u' ' + quoted(argument);
    return command;
}

MpdConnection::MpdConnection(MpdAddress address) : address_(std::move(address)) {}

MpdConnection::~MpdConnection() = default;

bool MpdConnection::open()
{
    if (device_)
        return true;
    // A timeout or any first line other than MPD's greeting drops the connection at once.
    if (!connectDevice() || !nextLine().value_or(QByteArray()).startsWith("OK MPD ")) {
        close();
        return false;
    }
    // runOnce leaves the device open when the password is refused, so it is closed here.
    if (!address_.password.isEmpty() && !runOnce(mpdCommand(u"password"_s, {address_.password}))) {
        close();
        return false;
    }
    // A refused config reply leaves musicFolder_ empty but the connection open.
    if (address_.isSocket()) {
        for (const auto& [key, value] : runOnce(u"config"_s).value_or(QList<MpdPair>{}))
            if (key == u"music_directory")
                musicFolder_ = value;
    }
    // A broken config reply makes runOnce close the device, so success is read from the device,
    // not assumed.
    return device_ != nullptr;
}

void MpdConnection::close()
{
    device_.reset();
    musicFolder_.clear();
}

std::optional<QList<MpdPair>> MpdConnection::run(const QString& command)
{
    // A command with a line break is dropped before any connecting, so nothing of it is sent.
    if (!isOneLine(command) || !open())
        return std::nullopt;
    return runOnce(command);
}

QList<bool> MpdConnection::runEach(const QStringList& commands)
{
    // Commands with a line break are never sent and stay false.
    QList<bool> results(commands.size(), false);
    QList<qsizetype> places;
    for (qsizetype i = 0; i < commands.size(); ++i)
        if (isOneLine(commands[i]))
            places.append(i);
    bool connected = true;
    // Each pass removes the places runList got through, a refused one included. With 100 commands
    // and the third refused, the first list yields 3 and the next list starts at the fourth
    // command. The loop stops when the connection failed or cannot be reopened.
    while (connected && !places.isEmpty() && open())
        places.remove(0, runList(commands, places.first(std::min(places.size(), kListCommands)), results, connected));
    return results;
}

bool MpdConnection::connectDevice()
{
    if (address_.kind == MpdAddress::Kind::Host) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(address_.target, address_.port);
        if (!socket->waitForConnected(kConnectWaitMs))
            return false;
        device_ = std::move(socket);
        return true;
    }
    auto socket = std::make_unique<QLocalSocket>();
    if (address_.kind == MpdAddress::Kind::AbstractSocket)
        socket->setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket->connectToServer(address_.target);
    if (!socket->waitForConnected(kConnectWaitMs))
        return false;
    device_ = std::move(socket);
    return true;
}

std::optional<QList<MpdPair>> MpdConnection::runOnce(const QString& command)
{
    // An ACK ends its reply, so the connection stays usable. A list_OK outside a list or a broken
    // line means the stream is out of step, and the connection is closed.
    if (!send(command.toUtf8() + '\n'))
        return std::nullopt;
    QList<MpdPair> pairs;
    for (;;) {
        Line line = readLine();
        switch (line.kind) {
        case LineKind::Pair:
            pairs.append(std::move(line.pair));
            break;
        case LineKind::Ok:
            return pairs;
        case LineKind::Refused:
            return std::nullopt;
        case LineKind::ListOk:
        case LineKind::Broken:
            close();
            return std::nullopt;
        }
    }
}

qsizetype MpdConnection::runList(const QStringList& commands, const QList<qsizetype>& places, QList<bool>& results,
                                 bool& connected)
{
    // The ok variant makes MPD answer list_OK after each command, which marks each result.
    QByteArray text = "command_list_ok_begin\n";
    for (const qsizetype place : places)
        text += commands[place].toUtf8() + '\n';
    text += "command_list_end\n";
    // MPD runs the list up to the first command it refuses and leaves the rest.
    qsizetype done = 0;
    connected = send(text);
    while (connected) {
        const Line line = readLine();
        if (line.kind == LineKind::Ok)
            return done;
        // Only a refusal of the command due next is accepted: after two list_OK, "ACK [..@2]"
        // gives 3. Any other unexpected line, or a list_OK beyond the list, counts as a lost
        // connection.
        if (line.kind == LineKind::Refused && line.listIndex == done)
            return done + 1;
        if (line.kind == LineKind::ListOk && done < places.size())
            results[places[done++]] = true;
        else if (line.kind != LineKind::Pair)
            connected = false;
    }
    close();
    return done;
}

bool MpdConnection::send(const QByteArray& lines)
{
    const QDeadlineTimer deadline(kLineWaitMs);
    // One deadline covers the whole flush, not each wait for written bytes.
    bool sent = device_->write(lines) == lines.size();
    while (sent && device_->bytesToWrite() > 0)
        sent = !deadline.hasExpired() && device_->waitForBytesWritten(int(deadline.remainingTime()));
    if (!sent)
        close();
    return sent;
}

std::optional<QByteArray> MpdConnection::nextLine()
{
    const QDeadlineTimer deadline(kLineWaitMs);
    // The deadline covers the whole line, so a line that arrives in pieces still cannot wait past
    // kLineWaitMs.
    while (!device_->canReadLine())
        if (deadline.hasExpired() || !device_->waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
    QByteArray line = device_->readLine();
    line.chop(1);
    return line;
}

MpdConnection::Line MpdConnection::readLine()
{
    // The number after '@' is the refused command's place in its command list.
    static const QRegularExpression refusal(u"^ACK \\[\\d+@(\\d+)\\]"_s);
    const std::optional<QByteArray> bytes = nextLine();
    if (!bytes)
        return {};
    if (*bytes == "OK")
        return {LineKind::Ok, {}, 0};
    if (*bytes == "list_OK")
        return {LineKind::ListOk, {}, 0};
    const QString text = QString::fromUtf8(*bytes);
    if (const QRegularExpressionMatch match = refusal.match(text); match.hasMatch())
        return {LineKind::Refused, {}, match.captured(1).toLongLong()};
    const qsizetype colon = text.indexOf(u": "_s);
    // A line with no ": " or starting with it is returned as Broken.
    if (colon <= 0)
        return {};
    return {LineKind::Pair, {text.left(colon), text.mid(colon + 2)}, 0};
}

} // namespace bridge
