/*
 * Shows a file in the desktop's file manager. A replacement installed with setFileManager is used
 * when one is set; otherwise the built-in manager asks the session bus's ShowItems without
 * waiting, and opens the file's folder instead when the reply is an error or no bus is reachable.
 * The installed pointer lives in one function-local static that fileManager reads on every call,
 * so a swap applies to every later call.
 */
#include "platform/system/FileManager.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#ifdef JX_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

using namespace Qt::StringLiterals;

namespace platform {

namespace {

void openFolderOf(const QString& fullPath)
{
    // Opens the folder, not the file: for /a/b/c.txt, absolutePath gives /a/b.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fullPath).absolutePath()));
}

class DesktopFileManager final : public FileManager {
public:
    void showFile(const QString& fullPath) override
    {
#ifdef JX_HAVE_QTDBUS
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            QDBusMessage call =
                QDBusMessage::createMethodCall(u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
                                               u"org.freedesktop.FileManager1"_s, u"ShowItems"_s);
            // The encoded URI is percent-escaped ASCII, so reading it as Latin-1 loses nothing.
            const QString uri = QString::fromLatin1(QUrl::fromLocalFile(fullPath).toEncoded());
            call << QStringList{uri} << QString();
            // Never waited for: a file manager that is slow to start must not hold up the program.
            auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
            // fullPath is captured by value because showFile has returned long before the reply
            // comes.
            QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [fullPath](QDBusPendingCallWatcher* done) {
                if (done->isError())
                    openFolderOf(fullPath);
                // The watcher is parented to the application object, so one whose reply never
                // comes is still reclaimed when the program ends.
                done->deleteLater();
            });
            return;
        }
#endif
        // Reached without D-Bus support, or when the session bus is not connected.
        openFolderOf(fullPath);
    }
};

// Hands out a reference so that the getter and the setter share one slot.
FileManager*& installed()
{
    static FileManager* manager = nullptr;
    return manager;
}

} // namespace

FileManager& fileManager()
{
    static DesktopFileManager desktop;
    FileManager* manager = installed();
    return manager ? *manager : desktop;
}

FileManager* setFileManager(FileManager* manager)
{
    FileManager* previous = installed();
    installed() = manager;
    return previous;
}

} // namespace platform
