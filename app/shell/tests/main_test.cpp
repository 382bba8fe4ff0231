#include "ShellTestSupport.h"

#include "platform/testing/Programs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class ProgramEnd : public shelltest::ShellFixture {
protected:
    // The instance socket and the catalogue's journal files: what the program holds while it runs.
    QStringList heldFiles() const
    {
        const QDir runtime(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
        QStringList held = runtime.entryList({u"jubilox-%1-*"_s.arg(::getuid())}, QDir::AllEntries | QDir::System);
        for (const QString& journal : {u"Jubilox.ledra-wal"_s, u"Jubilox.ledra-shm"_s})
            if (QFileInfo::exists(path(journal)))
                held.append(journal);
        return held;
    }

    // The catalogue the build ships, with a track, so that no first-run question waits.
    void makeCatalogueWithATrack() const
    {
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + u"/../bin/Jubilox.ledra"_s,
                                path(u"Jubilox.ledra"_s)));
        platform::Database db = platform::DBEngine().OpenDatabase(path(u"Jubilox.ledra"_s));
        db.Execute(u"INSERT INTO MP3Files (FullName) VALUES ('/music/1.mp3')"_s);
        db.Close();
    }

    // The program in a process of its own, once it holds what it holds while it runs.
    void start(QProcess& program) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationDirPath() + u"/../bin/jubilox"_s, {u"/-Splash"_s});
        ASSERT_TRUE(program.waitForStarted());
        const bool running = shelltest::eventually([this] { return heldFiles().size() == 3; });
        ASSERT_TRUE(running) << heldFiles().join(u", "_s).toStdString() << program.readAllStandardError().toStdString();
    }
};

// A logout, a shutdown or a closed terminal ends the program as Exit does: it ends of itself,
// and what it held while it ran is gone.
TEST_F(ProgramEnd, TermAndHangUpEndTheProgramAsExitDoes)
{
    makeCatalogueWithATrack();
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        QProcess program;
        start(program);

        ASSERT_TRUE(platform::testing::signalProgram(program.processId(), signal));
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(heldFiles(), QStringList());
    }
}

// The signals the process has ignored and caught, as the system shows them.
struct SignalMasks {
    quint64 ignored = 0;
    quint64 caught = 0;
};

SignalMasks signalMasksOf(qint64 pid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    SignalMasks masks;
    if (!status.open(QIODevice::ReadOnly))
        return masks;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigIgn:"))
            masks.ignored = line.mid(7).trimmed().toULongLong(nullptr, 16);
        else if (line.startsWith("SigCgt:"))
            masks.caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    return masks;
}

constexpr quint64 bitOf(int signal) { return quint64(1) << (signal - 1); }

// Started with hang-ups ignored (nohup), the program keeps them ignored, and still ends at a
// shutdown's SIGTERM as Exit ends it.
TEST_F(ProgramEnd, AHangUpIgnoredWhenTheProgramStartsStaysIgnored)
{
    makeCatalogueWithATrack();
    QProcess program;
    // As nohup starts it: an ignored signal stays ignored in the program it starts.
    const auto earlier = std::signal(SIGHUP, SIG_IGN);
    start(program);
    std::signal(SIGHUP, earlier);

    ASSERT_TRUE(platform::testing::signalProgram(program.processId(), SIGHUP));
    const SignalMasks masks = signalMasksOf(program.processId());
    EXPECT_NE(masks.ignored & bitOf(SIGHUP), 0U);
    EXPECT_EQ(masks.caught & bitOf(SIGHUP), 0U);
    EXPECT_NE(masks.caught & bitOf(SIGTERM), 0U);

    ASSERT_TRUE(platform::testing::signalProgram(program.processId(), SIGTERM));
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(heldFiles(), QStringList());
}

} // namespace
