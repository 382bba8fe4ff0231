#include "ShellTestSupport.h"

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
};

// A logout, a shutdown or a closed terminal ends the program as Exit does: it ends of itself,
// and what it held while it ran is gone.
TEST_F(ProgramEnd, TermAndHangUpEndTheProgramAsExitDoes)
{
    // The catalogue the build ships, with a track, so that no first-run question waits.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + u"/../bin/Jubilox.ledra"_s,
                            path(u"Jubilox.ledra"_s)));
    platform::Database db = platform::DBEngine().OpenDatabase(path(u"Jubilox.ledra"_s));
    db.Execute(u"INSERT INTO MP3Files (FullName) VALUES ('/music/1.mp3')"_s);
    db.Close();
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationDirPath() + u"/../bin/jubilox"_s, {u"/-Splash"_s});
        ASSERT_TRUE(program.waitForStarted());
        const bool running = shelltest::eventually([this] { return heldFiles().size() == 3; });
        ASSERT_TRUE(running) << heldFiles().join(u", "_s).toStdString() << program.readAllStandardError().toStdString();

        ASSERT_EQ(::kill(pid_t(program.processId()), signal), 0);
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(heldFiles(), QStringList());
    }
}

} // namespace
