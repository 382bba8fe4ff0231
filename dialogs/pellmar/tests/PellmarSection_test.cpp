/*
 * Tests PellmarSection, which reads and writes one INI section of numbered records plus a "No"
 * count. Each test writes a temporary lists.ini through the fixture helpers. It then checks either
 * the records read back through count and record, or the raw bytes of the file. A refused record
 * or refused file access must leave those bytes untouched.
 */
#include "dialogs/pellmar/PellmarSection.h"

#include "dialogs/pellmar/clsPellmar.h"
#include "platform/files/FileFaults.h"
#include "platform/core/RuntimeError.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::testing::errorOf;

namespace {

class PellmarSectionTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Faults injected for one test must not leak into the next, and no test may show a message
        // box; failures are expected as thrown error codes instead.
        platform::FileFaults::clear();
        EXPECT_TRUE(presenter.boxes.isEmpty());
    }

    QString file() const { return dir.filePath(u"lists.ini"_s); }

    void put(const QByteArray& bytes) const
    {
        QFile ini(file());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(bytes);
    }

    QByteArray contents() const
    {
        QFile ini(file());
        // A missing file reads as the marker "<missing>", which never equals real contents, so a
        // deleted file fails the byte comparisons.
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray("<missing>");
    }

    // Record keys are 1-based, running from 1 up to the stored count.
    QStringList readBack(const QString& section = u"FileTypes"_s)
    {
        QString name = file();
        QStringList records;
        const std::int16_t n = PellmarSection::count(name, section);
        for (std::int16_t i = 1; i <= n; ++i)
            records.append(PellmarSection::record(name, section, i));
        return records;
    }

    // loaded is how many records the section held when it was read; the shrink test shows which
    // keys it makes the write blank.
    void write(const QStringList& records, std::int16_t loaded, const QString& section = u"FileTypes"_s)
    {
        QString name = file();
        PellmarSection::write(name, section, records, loaded);
    }

    QTemporaryDir dir;
    platform::testing::ScriptedPresenter presenter;
};

TEST_F(PellmarSectionTest, ListsReadBackAsWritten)
{
    const QList<QStringList> lists = {
        {u"mp3|Music File"_s, u"m3u|PlayList"_s},
        {u"/music/Rock & Roll|Recurse|Active"_s, u"/music/[Live] #1|No Recurse|Not Active"_s},
        {u""_s, u"||"_s, u"a||c"_s, u"|b|"_s},          // blank records and blank fields
        {u"Ölçü|東京|Ωmega"_s},                          // letters beyond Latin-1
        {u"x=y|;not a comment|[not a section]"_s},      // texts that look like INI syntax
        {u"say \"hi\"|it's"_s},                         // quotes inside, not around
        {},                                             // an empty list
    };
    for (const QStringList& records : lists) {
        SCOPED_TRACE(records.join(u'\n').toStdString());
        write(records, 0);
        EXPECT_EQ(readBack(), records);
        QString name = file();
        // The same records must come back through clsPellmar::GetPellmar, joined with the record
        // separator passed, here a newline.
        EXPECT_EQ(clsPellmar().GetPellmar(name, u"FileTypes"_s, u"\n"_s, u"|"_s, {}, {}), records.join(u'\n'));
    }
}

TEST_F(PellmarSectionTest, TheCountAndRecordKeysAreTheStoredForm)
{
    put("; kept\r\n[Options]\r\nName=x\r\n");
    write({u"mp3|Music File"_s, u"m3u|PlayList"_s}, 0);
    // A new section is appended after a blank line with CRLF endings, records first and the count
    // key last, and the content before it is kept as it was.
    EXPECT_EQ(contents(), "; kept\r\n[Options]\r\nName=x\r\n\r\n"
                          "[FileTypes]\r\n1=mp3|Music File\r\n2=m3u|PlayList\r\nNo=2\r\n");
}

TEST_F(PellmarSectionTest, AShrunkListBlanksTheKeysItLoadedAndLeavesTheRest)
{
    put("[FileTypes]\r\nNo=3\r\n1=a\r\n2=b\r\n3=c\r\n4=stray\r\n");
    write({u"z"_s}, 3);
    // The count key is rewritten where it stood. Keys 2 and 3 were loaded and are now blank, while
    // key 4 lies past the loaded count and keeps its text.
    EXPECT_EQ(contents(), "[FileTypes]\r\nNo=1\r\n1=z\r\n2=\r\n3=\r\n4=stray\r\n");
    EXPECT_EQ(readBack(), QStringList{u"z"_s});
}

TEST_F(PellmarSectionTest, ARecordThatWouldNotReadBackTheSameIsRefusedAndNothingIsWritten)
{
    put("[FileTypes]\r\nNo=1\r\n1=a\r\n");
    const QByteArray before = contents();
    const QStringList refused = {
        u" leading blank"_s, u"trailing blank "_s, u"\"quoted\""_s, u"'quoted'"_s,
        u"line\rbreak"_s, u"line\nbreak"_s, QString(6000, u'x'),
    };
    for (const QString& record : refused) {
        SCOPED_TRACE(record.left(20).toStdString());
        EXPECT_FALSE(PellmarSection::isStorable(record));
        // The whole write is refused, even though its first record is storable.
        EXPECT_EQ(errorOf([&] { write({u"fine"_s, record}, 1); }), platform::kErrInvalidCall);
        EXPECT_EQ(contents(), before);
    }
    // 5999 characters is the longest record accepted; 6000 is refused.
    EXPECT_TRUE(PellmarSection::isStorable(QString(5999, u'x')));
}

TEST_F(PellmarSectionTest, AWriteTheFileLayerRefusesIsAnAccessErrorAndLeavesTheFileAsItWas)
{
    put("[FileTypes]\r\nNo=1\r\n1=a\r\n");
    const QByteArray before = contents();
    platform::FileFaults::deny(file(), platform::FileOperation::OpenForWrite);
    EXPECT_EQ(errorOf([&] { write({u"b"_s}, 1); }), platform::kErrPathFileAccess);
    EXPECT_EQ(contents(), before);
}

} // namespace
