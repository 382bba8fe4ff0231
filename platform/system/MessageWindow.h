#pragma once

#include "platform/system/WindowProtocol.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace platform {

// A window that other programs of this user find by its class name and title and send
// messages to (WindowProtocol.h). It registers when it is made and serves its messages from the
// event loop of the thread that made it, one at a time, in the order each sender made them.
class MessageWindow : public QObject {
    Q_OBJECT

public:
    // What a sent message is answered; nothing leaves the sender waiting until its time-out.
    // What a handler gives for a posted message goes nowhere. A handler that wants its window
    // gone deletes it later (deleteLater), never while it runs, and it catches its own errors:
    // nothing may be thrown through the event loop. A window without a handler takes its
    // messages and answers none.
    using Handler = std::function<std::optional<std::int32_t>(const WindowMessage&)>;

    MessageWindow(const QString& className, const QString& title, Handler handler, QObject* parent = nullptr);
    // The window is found no more, and the connections to it end.
    ~MessageWindow() override;

    // 0 when the window could not register: no private window folder, or no socket there.
    std::int32_t handle() const { return handle_; }
    const QString& className() const { return className_; }
    const QString& title() const { return title_; }
    // False when the new description could not be written; finders then keep the old title.
    bool setTitle(const QString& title);

private:
    bool listen();
    bool writeDescription() const;
    void acceptConnections();
    void receive(QLocalSocket* socket);
    void handleReceived();
    void drop(QLocalSocket* socket);

    QString className_;
    QString title_;
    Handler handler_;
    QString folder_;
    std::int32_t handle_ = 0;
    QLocalServer* server_ = nullptr;
    // What each connection sent that is not handled yet.
    QHash<QLocalSocket*, QByteArray> received_;
    bool handling_ = false;
};

} // namespace platform
