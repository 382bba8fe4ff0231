/*
 * Finds the project's base audio files and its collection generator at paths the build puts into
 * the program (JX_BASE_FILES_DIR, JX_MAKE_CORPUS_SCRIPT). It reports what is missing as gtest
 * assertion results that a test can assert on. makeCorpus first checks for the script and for
 * python3, then runs the script and waits up to five minutes for it.
 */
#include "platform/testing/MusicFixtures.h"

#include "platform/testing/Programs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace platform::testing {

using namespace Qt::StringLiterals;

namespace {

// A collection of a few hundred files takes well under a second; a large one, some seconds.
constexpr int kGeneratorWaitMs = 300'000;

} // namespace

// The build gives the folder as a C string, read as UTF-8.
QString baseFilesFolder() { return QString::fromUtf8(JX_BASE_FILES_DIR); }

QString baseFile(const QString& name) { return QDir(baseFilesFolder()).filePath(name); }

::testing::AssertionResult haveBaseFiles()
{
    // bases.tsv stands for the whole set: when it is there, the base files are taken to be there.
    if (QFile::exists(baseFile(u"bases.tsv"_s)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no base files in " << baseFilesFolder().toStdString()
                                         << ": the build makes them (target JxBaseFiles, tools/corpus/make-base)";
}

::testing::AssertionResult makeCorpus(const QString& folder, int count, int seed, const QString& manifest)
{
    const QString generator = QString::fromUtf8(JX_MAKE_CORPUS_SCRIPT);
    if (!QFile::exists(generator))
        return ::testing::AssertionFailure() << "no collection generator at " << generator.toStdString();
    // Without python3 the failure is haveProgram's own, which names the Debian package.
    if (::testing::AssertionResult python = haveProgram(u"python3"_s, "python3"); !python)
        return python;
    QStringList arguments = {generator, u"--out"_s, folder, u"--count"_s, QString::number(count), u"--seed"_s,
                             QString::number(seed)};
    // An empty manifest leaves out --manifest altogether.
    if (!manifest.isEmpty())
        arguments << u"--manifest"_s << manifest;
    QProcess maker;
    // The script is handed to the python3 found on the search path, so it need not be executable
    // itself.
    maker.start(QStandardPaths::findExecutable(u"python3"_s), arguments);
    // A run that timed out or crashed gets QProcess's own account of it.
    if (!maker.waitForFinished(kGeneratorWaitMs) || maker.exitStatus() != QProcess::NormalExit)
        return ::testing::AssertionFailure() << "make-corpus did not finish: " << maker.errorString().toStdString();
    // A non-zero exit carries the generator's error output, its own words on what went wrong.
    if (maker.exitCode() != 0)
        return ::testing::AssertionFailure() << "make-corpus failed (" << maker.exitCode()
                                             << "): " << maker.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace platform::testing
