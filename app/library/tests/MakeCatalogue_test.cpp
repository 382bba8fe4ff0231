// The build's maker of the empty catalogue, run as the build runs it.

#include "platform/db/DBEngine.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MakeCatalogue : public ::testing::Test {
protected:
    QString catalogue() const { return dir_.filePath(u"Jubilox.ledra"_s); }

    int make(const QString& dictionary = QStringLiteral(JX_CATALOGUE_DICTIONARY))
    {
        QProcess tool;
        tool.start(QStringLiteral(JX_MAKE_CATALOGUE), {dictionary, catalogue()});
        EXPECT_TRUE(tool.waitForFinished(60000));
        said_ = QString::fromLocal8Bit(tool.readAllStandardError());
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    QStringList filesBeside() const
    {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    static QByteArray bytesOf(const QString& file) { return platform::testing::bytesOf(file); }
    static void write(const QString& file, const QByteArray& bytes)
    {
        ASSERT_TRUE(platform::testing::writeBytes(file, bytes));
    }

    QTemporaryDir dir_;
    QString said_; // the last run's error output
};

// Whatever the run, the folder holds the catalogue alone: no work files of the database
// beside it, under the catalogue's name or the name it was built under.
TEST_F(MakeCatalogue, LeavesTheCatalogueAloneBesideIt)
{
    // What a run cut short left goes too.
    for (const QString& leftover : {u".new"_s, u".new-wal"_s, u".new-shm"_s}) {
        QFile file(catalogue() + leftover);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left over");
    }
    ASSERT_EQ(make(), 0);
    EXPECT_EQ(filesBeside(), QStringList{u"Jubilox.ledra"_s});

    // A catalogue that holds rows is the user's, and is kept.
    {
        platform::Database db = platform::DBEngine().OpenDatabase(catalogue());
        db.Execute(u"INSERT INTO MP3Files (FullName) VALUES ('/music/a.mp3')"_s);
        db.Close();
    }
    ASSERT_EQ(make(), 0);
    EXPECT_EQ(filesBeside(), QStringList{u"Jubilox.ledra"_s});

    QFile::remove(catalogue());
    EXPECT_NE(make(dir_.filePath(u"missing.dct"_s)), 0);
    EXPECT_EQ(filesBeside(), QStringList());
}

// A catalogue of zero bytes, as a crash leaves it, is never opened: with rows in its log the
// pair stays as it was and the run says so; alone it holds nothing, and the new one takes its
// place.
TEST_F(MakeCatalogue, ACatalogueOfZeroBytesIsNeverOpened)
{
    write(catalogue(), {});
    ASSERT_EQ(make(), 0) << said_.toStdString();
    EXPECT_GT(QFileInfo(catalogue()).size(), 0);
    EXPECT_EQ(filesBeside(), QStringList{u"Jubilox.ledra"_s});

    const QByteArray log = "the rows a crash left in the log";
    write(catalogue(), {});
    write(catalogue() + u"-wal"_s, log);
    EXPECT_EQ(make(), 1);
    EXPECT_EQ(bytesOf(catalogue()), QByteArray());
    EXPECT_EQ(bytesOf(catalogue() + u"-wal"_s), log);
    EXPECT_EQ(filesBeside(), (QStringList{u"Jubilox.ledra"_s, u"Jubilox.ledra-wal"_s}));
    EXPECT_TRUE(said_.startsWith(catalogue() + u" is empty, and its log "_s + catalogue() + u"-wal may hold its rows"_s))
        << said_.toStdString();
}

} // namespace
