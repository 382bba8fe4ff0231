#include "platform/system/AppInstance.h"

#include "platform/system/PeerUser.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

constexpr int kConnectWaitMs = 2000;
constexpr int kWriteWaitMs = 2000;
constexpr qint64 kMaxRequestBytes = 4096;

// Only a copy run by the same user may ask, or be asked, anything.
bool peerIsSameUser(const QLocalSocket& socket) { return peerIsThisUser(socket.socketDescriptor()); }

} // namespace

AppInstance::AppInstance(const QString& programKey, Role role, QObject* parent) : QObject(parent)
{
    const QString path = socketPath(programKey);
    // Without a runtime folder of this user's there is no safe place to meet: this copy
    // neither asks nor answers, and the data folder's lock alone keeps copies apart.
    if (path.isEmpty())
        return;
    if (role == Role::kAsksOnly) {
        auto probe = std::make_unique<QLocalSocket>();
        probe->connectToServer(path);
        if (probe->waitForConnected(kConnectWaitMs) && peerIsSameUser(*probe))
            earlier_ = std::move(probe);
        return;
    }
    // A socket file left by a copy that crashed is in the way.
    QLocalServer::removeServer(path);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) {
        server_.reset();
        return;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &AppInstance::acceptCopies);
}

AppInstance::~AppInstance() = default;

QString AppInstance::Title() const { return QGuiApplication::applicationDisplayName(); }

void AppInstance::setTitle(const QString& title) { QGuiApplication::setApplicationDisplayName(title); }

bool AppInstance::requestFront(const QString& partialTitle)
{
    if (!earlier_ || earlier_->state() != QLocalSocket::ConnectedState)
        return false;
    earlier_->write(partialTitle.toUtf8().left(kMaxRequestBytes - 1) + '\n');
    const bool sent = earlier_->waitForBytesWritten(kWriteWaitMs);
    earlier_->disconnectFromServer();
    return sent;
}

QString AppInstance::socketPath(const QString& programKey)
{
    // The runtime folder belongs to the user alone (mode 0700); Qt gives none when the one it
    // finds is not so.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    const QByteArray key = QCryptographicHash::hash(programKey.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return folder + u"/jubilox-"_s + QString::number(::getuid()) + u'-' + QString::fromLatin1(key);
}

void AppInstance::acceptCopies()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (!peerIsSameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readRequest(socket);
    }
}

void AppInstance::readRequest(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        // A request is one line; a peer that sends more without ending it is cut off.
        if (socket->bytesAvailable() >= kMaxRequestBytes)
            socket->abort();
        return;
    }
    QByteArray line = socket->readLine(kMaxRequestBytes);
    line.chop(1);
    socket->disconnectFromServer();
    emit frontRequested(QString::fromUtf8(line));
}

} // namespace platform
