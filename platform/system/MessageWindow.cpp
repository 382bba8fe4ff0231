#include "platform/system/MessageWindow.h"

#include "platform/files/SaveFile.h"
#include "platform/system/PeerUser.h"
#include "platform/system/WindowFolder.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>

#include <utility>

namespace platform {

namespace {

constexpr int kHandleTries = 16;
constexpr std::uint32_t kHandleBits = 0x3FFFFFFF;

std::int32_t randomHandle()
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(kFirstHandle)
                                     | (QRandomGenerator::system()->generate() & kHandleBits));
}

} // namespace

MessageWindow::MessageWindow(const QString& className, const QString& title, Handler handler, QObject* parent)
    : QObject(parent), className_(className), title_(title), handler_(std::move(handler))
{
    if (!listen())
        return;
    if (!writeDescription()) {
        delete server_;
        server_ = nullptr;
        handle_ = 0;
        leaveWindowFolder(folder_);
    }
}

MessageWindow::~MessageWindow()
{
    if (handle_ == 0)
        return;
    // Finders stop seeing the window before anyone's connection to it ends.
    QFile::remove(QDir(folder_).filePath(windowDescriptionName(handle_)));
    const QList<QLocalSocket*> sockets = received_.keys();
    for (QLocalSocket* socket : sockets) {
        socket->disconnect(this);
        delete socket;
    }
    delete server_;
    leaveWindowFolder(folder_);
}

bool MessageWindow::setTitle(const QString& title)
{
    const QString old = std::exchange(title_, title);
    if (handle_ == 0 || writeDescription())
        return true;
    title_ = old;
    return false;
}

bool MessageWindow::listen()
{
    for (int i = 0; i < kHandleTries; ++i) {
        // Made again at each try: the last window of another program may take the empty
        // folder away between its making and the bind of this window's socket.
        const QString folder = makeWindowFolder();
        if (folder.isEmpty())
            return false;
        const QDir dir(folder);
        const std::int32_t handle = randomHandle();
        // Files under the handle belong to another window, or to one whose program ended
        // without taking them away.
        if (dir.exists(windowSocketName(handle)) || dir.exists(windowDescriptionName(handle)))
            continue;
        auto* server = new QLocalServer(this);
        if (!server->listen(dir.filePath(windowSocketName(handle)))) {
            delete server;
            continue;
        }
        server_ = server;
        folder_ = folder;
        handle_ = handle;
        connect(server_, &QLocalServer::newConnection, this, &MessageWindow::acceptConnections);
        return true;
    }
    return false;
}

bool MessageWindow::writeDescription() const
{
    const QByteArray bytes = encodeDescription({className_, title_});
    if (bytes.size() > kMaxDescriptionBytes)
        return false;
    SaveFile file(QDir(folder_).filePath(windowDescriptionName(handle_)));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void MessageWindow::acceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (!peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        received_.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { receive(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { drop(socket); });
        receive(socket);
    }
}

void MessageWindow::receive(QLocalSocket* socket)
{
    auto it = received_.find(socket);
    if (it == received_.end())
        return;
    it.value() += socket->readAll();
    handleReceived();
}

void MessageWindow::handleReceived()
{
    // A handler that lets events run must not have the next message handled inside it:
    // messages are handled one at a time, each sender's in the order it made them.
    if (handling_)
        return;
    handling_ = true;
    for (bool handledOne = true; handledOne;) {
        handledOne = false;
        const QList<QLocalSocket*> sockets = received_.keys();
        for (QLocalSocket* socket : sockets) {
            auto it = received_.find(socket);
            if (it == received_.end())
                continue;
            Frame frame;
            const FrameTake take = takeFrame(it.value(), frame);
            if (take == FrameTake::NeedMore)
                continue;
            if (take == FrameTake::Broken || frame.kind == FrameKind::Answer) {
                drop(socket);
                continue;
            }
            handledOne = true;
            const bool sent = frame.kind == FrameKind::Send;
            const std::optional<std::int32_t> answer =
                handler_ ? handler_(WindowMessage{sent, frame.message, frame.wParam, frame.lParam, frame.data})
                         : std::nullopt;
            // The sender may have gone while the handler ran.
            if (sent && answer && received_.contains(socket)) {
                socket->write(encodeFrame({FrameKind::Answer, frame.serial, frame.message, 0, *answer, {}}));
                socket->flush();
            }
        }
    }
    handling_ = false;
}

void MessageWindow::drop(QLocalSocket* socket)
{
    if (received_.remove(socket) == 0)
        return;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

} // namespace platform
