/*
 * Checks that `platform::fileManager().showFile` hands each path to a file manager on D-Bus as
 * exactly one well-formed file URI. When no file manager answers, it must instead open the file's
 * folder through QDesktopServices. `UrlRecorder` captures every file URL the desktop is asked to
 * open. With QtDBus, `PrivateBus` starts one dbus-daemon per process and points the session bus at
 * it before anything connects. The fixture exports `FakeFileManager` on a separate named
 * connection to that bus for each test and withdraws it in `TearDown`. Without QtDBus, only the
 * folder fallback is checked.
 */
#include "platform/system/FileManager.h"

#include "platform/testing/Eventually.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#ifdef JX_HAVE_QTDBUS
#include <QDBusConnection>
#endif

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::testing::eventually;

namespace {

// Names that a command line would split, expand or end early.
const QStringList kPaths = {
    u"/music/It's \"a\" test $HOME & `date`; 100% (live).mp3"_s,
    u"/music/Bj\u00f6rk/\u65e5\u672c\u8a9e #1?.mp3"_s,
    u"/music/-n leading dash.mp3"_s,
};

// Takes the URLs the desktop is asked to open, so that no test opens a window of another program.
class UrlRecorder final : public QObject {
    Q_OBJECT

public:
    // `QDesktopServices` calls the slot by its name for every file URL it is asked to open; a
    // scheme has one handler at a time.
    UrlRecorder() { QDesktopServices::setUrlHandler(u"file"_s, this, "open"); }
    // Without this, a later test's opens would still be sent to this destroyed object.
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(u"file"_s); }

    // Kept in call order, so a test can compare the whole list.
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

#ifdef JX_HAVE_QTDBUS

// A file manager on a bus of the test's own, with nothing on it that could be started.
class FakeFileManager final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // One entry per call, holding its argument list: a path split into pieces would show as an
    // entry of more than one URI.
    QList<QStringList> shown;
    // Kept parallel to `shown`: the same index belongs to the same call.
    QStringList startupIds;

public slots:
    // Exported under this exact name and signature by `ExportAllSlots`, as the method of the
    // interface named in `Q_CLASSINFO`.
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        shown.append(uris);
        startupIds.append(startupId);
    }
};

class PrivateBus {
public:
    // The first connection to the session bus decides which bus it is for the whole process.
    static PrivateBus& instance()
    {
        // Built on first use and destroyed at process exit, which is when the daemon is killed.
        static PrivateBus bus;
        return bus;
    }

    // The address is set only when every step of the constructor succeeded.
    bool running() const { return !address_.isEmpty(); }
    QDBusConnection serviceSide() const { return QDBusConnection(u"fake file manager"_s); }

private:
    PrivateBus()
    {
        // Each early return leaves the address empty, so `SetUp` fails the test rather than
        // letting it talk to the user's real session bus.
        const QString daemon = QStandardPaths::findExecutable(u"dbus-daemon"_s);
        if (daemon.isEmpty() || !folder_.isValid())
            return;
        QFile config(folder_.filePath(u"bus.conf"_s));
        if (!config.open(QIODevice::WriteOnly))
            return;
        // A session-type bus that listens on a socket in the test's folder, with a policy that
        // lets any connection send anywhere and own any name, so the fake can take the
        // FileManager1 name.
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                     " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig><type>session</type><listen>unix:dir="
                     + folder_.path().toUtf8()
                     + "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                       "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                       "<allow own=\"*\"/></policy></busconfig>\n");
        config.close();
        // `--nofork` keeps the daemon a child of this process so it can be killed;
        // `--print-address` writes the bus address to its output.
        daemon_.start(daemon, {u"--config-file="_s + config.fileName(), u"--nofork"_s, u"--print-address"_s});
        if (!daemon_.waitForStarted() || !daemon_.waitForReadyRead(10000))
            return;
        // The first line the daemon prints is its address.
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        // Set before any session bus connection exists, so the code under test reaches this
        // private bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
        // The fake owns its name on its own named connection, apart from the session connection
        // that `showFile` sends on.
        QDBusConnection::connectToBus(address_, u"fake file manager"_s);
    }

    ~PrivateBus()
    {
        // Waiting reaps the killed daemon before the folder holding its socket is removed.
        daemon_.kill();
        daemon_.waitForFinished();
    }

    // Declared first, so it is destroyed last, after the daemon is gone.
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
};

class FileManagerOnTheBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PrivateBus::instance().running())
            << "no bus of the test's own: dbus-daemon (Debian package dbus-daemon) is missing or did not start";
    }

    // Only the test that wants a file manager calls this; false when either the object path or the
    // name cannot be taken.
    bool offerService()
    {
        QDBusConnection bus = PrivateBus::instance().serviceSide();
        return bus.registerObject(u"/org/freedesktop/FileManager1"_s, &fake, QDBusConnection::ExportAllSlots)
               && bus.registerService(u"org.freedesktop.FileManager1"_s);
    }

    // Withdrawing the name lets the next test start with no file manager on the bus.
    void TearDown() override
    {
        QDBusConnection bus = PrivateBus::instance().serviceSide();
        bus.unregisterService(u"org.freedesktop.FileManager1"_s);
        bus.unregisterObject(u"/org/freedesktop/FileManager1"_s);
    }

    FakeFileManager fake;
    // A new recorder per test, destroyed before `fake`, so no URL opened by an earlier test is
    // counted.
    UrlRecorder desktop;
};

TEST_F(FileManagerOnTheBus, EachPathReachesTheFileManagerAsOneUriArgument)
{
    ASSERT_TRUE(offerService());
    for (const QString& path : kPaths)
        platform::fileManager().showFile(path);
    // Delivery over the bus is not immediate, so the test waits until one call per path has
    // arrived.
    ASSERT_TRUE(eventually([this] { return fake.shown.size() == kPaths.size(); }));
    for (qsizetype n = 0; n < kPaths.size(); ++n) {
        SCOPED_TRACE(kPaths.at(n).toStdString());
        // More than one URI here would mean the path was split into several arguments.
        ASSERT_EQ(fake.shown.at(n).size(), 1);
        const QString uri = fake.shown.at(n).first();
        // A well-formed URI: nothing in it a reader would have to guess about.
        EXPECT_FALSE(uri.contains(u' ') || uri.contains(u'"'));
        EXPECT_TRUE(uri.startsWith(u"file:///"_s));
        // A strict parse followed by `toLocalFile` must give back the exact path. For "#1?" this
        // means both '#' and '?' have to be percent-encoded rather than read as a fragment or a
        // query.
        EXPECT_EQ(QUrl(uri, QUrl::StrictMode).toLocalFile(), kPaths.at(n));
        EXPECT_EQ(fake.startupIds.at(n), QString());
    }
    // When the file manager answered, the folder fallback must not also run.
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// No service is offered here, so no connection owns the FileManager1 name on the private bus.
TEST_F(FileManagerOnTheBus, WithoutAFileManagerOnTheBusTheFilesFolderIsOpened)
{
    platform::fileManager().showFile(kPaths.first());
    ASSERT_TRUE(eventually([this] { return !desktop.opened.isEmpty(); }));
    // For "/music/It's … .mp3" the folder opened is "/music", not the file itself.
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(u"/music"_s)});
    EXPECT_TRUE(fake.shown.isEmpty());
}

#else

// With no bus to wait for, the folder is expected to be opened before `showFile` returns.
TEST(FileManager, TheFilesFolderIsOpened)
{
    UrlRecorder desktop;
    platform::fileManager().showFile(kPaths.first());
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(u"/music"_s)});
}

#endif

} // namespace

#include "FileManager_test.moc"
