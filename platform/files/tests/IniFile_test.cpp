/*
 * Tests the reading and editing of INI files through IniFile. Reads are checked against files
 * written byte for byte, and edits by comparing the whole file afterwards with the exact bytes
 * expected. Each test gets a fresh temporary folder holding a settings.ini. Failures are forced
 * with a lowered file size limit or with FileFaults, and each such test then checks that the old
 * bytes stay and that no stray file is left.
 */
#include "platform/files/IniFile.h"

#include "platform/files/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using platform::IniFile;

namespace {

// put writes raw bytes without going through IniFile. contents returns "<missing>" for an absent
// file, so that an unwritten file never compares equal to an expected empty one.
class IniFileTest : public ::testing::Test {
protected:
    QString path() const { return dir_.filePath(u"settings.ini"_s); }

    void put(const QByteArray& bytes) const
    {
        QFile file(path());
        // An ASSERT in a void helper ends only the helper, not the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray contents() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Hidden names are listed too, so a leftover temporary file shows even when its name starts
    // with a dot.
    QStringList folderEntries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir_;
};

TEST_F(IniFileTest, ReadsByTheProfileRules)
{
    // Each line tests one rule. Lines without '=' and lines starting with ';' are no keys. Of Dup
    // and DUP the first wins. The later [options] repeats [Options] in another case, so its Late
    // is not read.
    put("; settings\r\n"
        "[Options]\r\n"
        "  Name  =  Jubilox  \r\n"
        "Quoted = \"  spaced  \"\r\n"
        "Single='x'\r\n"
        "Mismatch=\"x'\r\n"
        "Lone=\"\r\n"
        "Empty=\r\n"
        "Equals=a=b\r\n"
        "NoEquals\r\n"
        ";Hidden=1\r\n"
        "Dup=first\r\n"
        "DUP=second\r\n"
        "[frmMP3Browser|tvwMP3Browser]\r\n"
        "NodeKey=K1\r\n"
        "  [ Spaced Section ]  \r\n"
        "a=1\r\n"
        "[a]b]\r\n"
        "c=2\r\n"
        "[options]\r\n"
        "Late=1\r\n");
    const IniFile ini(path());
    const QString missing = u"<default>"_s;
    const struct {
        QString section;
        QString key;
        QString expected;
    } cases[] = {
        {u"Options"_s, u"Name"_s, u"Jubilox"_s},
        {u"OPTIONS"_s, u"name"_s, u"Jubilox"_s},
        {u" options "_s, u"\tNAME "_s, u"Jubilox"_s},
        {u"Options"_s, u"Quoted"_s, u"  spaced  "_s},
        {u"Options"_s, u"Single"_s, u"x"_s},
        {u"Options"_s, u"Mismatch"_s, u"\"x'"_s},
        {u"Options"_s, u"Lone"_s, u"\""_s},
        {u"Options"_s, u"Empty"_s, u""_s},
        {u"Options"_s, u"Equals"_s, u"a=b"_s},
        {u"Options"_s, u"NoEquals"_s, missing},
        {u"Options"_s, u";Hidden"_s, missing},
        {u"Options"_s, u"Dup"_s, u"first"_s},
        {u"Options"_s, u"Late"_s, missing}, // a repeated section does not count
        {u"frmMP3Browser|tvwMP3Browser"_s, u"nodekey"_s, u"K1"_s},
        {u"spaced section"_s, u"A"_s, u"1"_s},
        {u"a]b"_s, u"c"_s, u"2"_s},
        {u"Missing"_s, u"Name"_s, missing},
        {u"Options"_s, u"Missing"_s, missing},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ini.readString(c.section, c.key, missing), c.expected)
            << c.section.toStdString() << "/" << c.key.toStdString();
        // value gives no default, so it says whether the key is present at all; readString falls
        // back to the given default instead.
        EXPECT_EQ(ini.value(c.section, c.key).has_value(), c.expected != missing) << c.key.toStdString();
    }
}

TEST_F(IniFileTest, ReadsEveryLineEndAndWindows1252)
{
    // Covers LF, CR and CRLF ends, a blank line and a last line with no end. The lone high bytes
    // are read as Windows-1252, as the expected characters show.
    put("[A]\nlf=1\rcr=2\r\ncrlf=caf\xe9\n\n[B]\rlast=\x93q\x94");
    const IniFile ini(path());
    EXPECT_EQ(ini.readString(u"A"_s, u"lf"_s), u"1"_s);
    EXPECT_EQ(ini.readString(u"A"_s, u"cr"_s), u"2"_s);
    EXPECT_EQ(ini.readString(u"A"_s, u"crlf"_s), u"caf\u00E9"_s);
    EXPECT_EQ(ini.readString(u"B"_s, u"last"_s), u"\u201Cq\u201D"_s);
}

TEST_F(IniFileTest, ReadsEachLineAsUtf8ElseWindows1252)
{
    // A file edited by hand on two systems: one stray Windows-1252 line must not turn the
    // UTF-8 lines around it into mojibake, nor a byte-order mark into part of a name.
    put("\xEF\xBB\xBF[A]\r\nname=Bj\xc3\xb6rk\r\nold=caf\xe9\r\n[B\xe9]\r\nk=\xe2\x82\xac \x80\r\n");
    const IniFile ini(path());
    EXPECT_EQ(ini.readString(u"A"_s, u"name"_s), u"Bj\u00F6rk"_s);
    EXPECT_EQ(ini.readString(u"A"_s, u"old"_s), u"caf\u00E9"_s);
    // The byte-order mark is dropped, so the first section is "A", and the section [B\xe9] is read
    // as Windows-1252.
    EXPECT_EQ(ini.sectionNames(), (QStringList{u"A"_s, u"B\u00E9"_s}));
    EXPECT_EQ(ini.readString(u"B\u00E9"_s, u"k"_s), u"\u00E2\u201A\u00AC \u20AC"_s);
}

TEST_F(IniFileTest, ReadsAtMost5999Characters)
{
    const QString longValue(7000, u'v');
    // 5998 'p's followed by a four-byte UTF-8 character, which is a surrogate pair in a QString at
    // positions 5999 and 6000.
    put("[A]\r\nlong=" + longValue.toUtf8() + "\r\npair=" + QString(5998, u'p').toUtf8()
        + "\xF0\x9F\x8E\xB5\r\n");
    const IniFile ini(path());
    EXPECT_EQ(ini.readString(u"A"_s, u"long"_s), longValue.left(5999));
    // The default is capped as well, while value at the next line returns the whole 7000
    // characters.
    EXPECT_EQ(ini.readString(u"A"_s, u"missing"_s, longValue), longValue.left(5999));
    EXPECT_EQ(ini.value(u"A"_s, u"long"_s), longValue);
    // The 5999th character is the first half of a pair: the pair goes whole.
    EXPECT_EQ(ini.readString(u"A"_s, u"pair"_s), QString(5998, u'p'));
}

// The file is never created, and every read falls back to the default or to an empty list.
TEST_F(IniFileTest, ReadingNeverWrites)
{
    const IniFile ini(path());
    EXPECT_EQ(ini.readString(u"A"_s, u"k"_s, u"d"_s), u"d"_s);
    EXPECT_FALSE(ini.hasSection(u"A"_s));
    EXPECT_TRUE(ini.sectionNames().isEmpty());
    EXPECT_TRUE(ini.keyNames(u"A"_s).isEmpty());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, WritingAKeyKeepsTheRestOfTheFile)
{
    const struct {
        const char* name;
        QByteArray before;
        QString section;
        QString key;
        QString value;
        QByteArray after;
    } cases[] = {
        {"replaces in place, keeping spacing, comments and LF ends",
         "; top\n[A]\n  x = 1\ny=2\n\n; about B\n[B]\nx=3\n", u"a"_s, u"X"_s, u"9"_s,
         "; top\n[A]\n  x = 9\ny=2\n\n; about B\n[B]\nx=3\n"},
        {"adds after the section's last line, before the blank line", "[A]\r\nx=1\r\n\r\n[B]\r\nx=3\r\n", u"A"_s,
         u"z"_s, u"5"_s, "[A]\r\nx=1\r\nz=5\r\n\r\n[B]\r\nx=3\r\n"},
        {"adds to an empty section", "[A]\r\n\r\n[B]\r\n", u"A"_s, u"k"_s, u"v"_s, "[A]\r\nk=v\r\n\r\n[B]\r\n"},
        {"ends a last line that had no line end", "[A]\r\nx=1", u"A"_s, u"y"_s, u"2"_s, "[A]\r\nx=1\r\ny=2\r\n"},
        {"appends a missing section", "[A]\r\nx=1\r\n", u"B"_s, u"y"_s, u"2"_s,
         "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
        {"appends with the file's CR ends", "[A]\rx=1\r", u" B|C "_s, u" y "_s, u"2"_s, "[A]\rx=1\r\r[B|C]\ry=2\r"},
        {"replaces the first of repeated keys", "[A]\r\nk=1\r\nK=2\r\n", u"A"_s, u"k"_s, u"3"_s,
         "[A]\r\nk=3\r\nK=2\r\n"},
        {"writes a value as given", "[A]\r\nk=1\r\n", u"A"_s, u"k"_s, u"\" q \""_s, "[A]\r\nk=\" q \"\r\n"},
        {"writes a value's own blanks as given", "[A]\r\nk = 1\r\n", u"A"_s, u"k"_s, u"  2"_s, "[A]\r\nk =  2\r\n"},
        {"writes an empty value", "[A]\r\nk = 1\r\n", u"A"_s, u"k"_s, u""_s, "[A]\r\nk =\r\n"},
        {"drops the byte-order mark", "\xEF\xBB\xBF[A]\r\nx=1\r\n", u"A"_s, u"x"_s, u"2"_s, "[A]\r\nx=2\r\n"},
        {"keeps the bytes of a Windows-1252 line, adds in UTF-8", "[A]\r\nn=caf\xe9\r\n", u"A"_s, u"x"_s,
         u"\u20AC"_s, "[A]\r\nn=caf\xe9\r\nx=\xe2\x82\xac\r\n"},
        {"keeps the bytes of every line of mixed encodings",
         "[A]\r\nu=Bj\xc3\xb6rk\r\nw=caf\xe9\r\n[B]\r\nv=\x93q\x94\r\n", u"B"_s, u"v"_s, u"\u00E9"_s,
         "[A]\r\nu=Bj\xc3\xb6rk\r\nw=caf\xe9\r\n[B]\r\nv=\xc3\xa9\r\n"},
        {"rewrites a changed Windows-1252 line as UTF-8", "[\xc4]\r\nk\xe9=1\r\n", u"\u00C4"_s, u"K\u00C9"_s,
         u"2"_s, "[\xc4]\r\nk\xc3\xa9=2\r\n"},
    };
    // Each case starts over from its own bytes. Old padding around '=' is kept for a plain value
    // ("  x = 1" gives "  x = 9"). A value with blanks of its own, or an empty one, goes straight
    // after '=' ("k =  2", "k =").
    for (const auto& c : cases) {
        put(c.before);
        IniFile ini(path());
        EXPECT_TRUE(ini.writeString(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(contents(), c.after) << c.name;
    }
}

TEST_F(IniFileTest, WritingCreatesTheFile)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString(u"Options"_s, u"Name"_s, u"Jubilox"_s));
    EXPECT_EQ(contents(), "[Options]\r\nName=Jubilox\r\n");
    // A new file uses CRLF ends and leaves no other file in the folder. The next write fails
    // because its folder does not exist.
    EXPECT_EQ(folderEntries(), QStringList{u"settings.ini"_s});

    IniFile elsewhere(dir_.filePath(u"no such folder/settings.ini"_s));
    EXPECT_FALSE(elsewhere.writeString(u"Options"_s, u"Name"_s, u"Jubilox"_s));
}

TEST_F(IniFileTest, RefusesWhatWouldNotReadBack)
{
    const QByteArray before = "[A]\r\nk=1\r\n";
    const struct {
        QString section;
        QString key;
        QString value;
    } cases[] = {
        {u"A"_s, u"k"_s, u"2\r\n[B]\r\nx=evil"_s},
        {u"A"_s, u"k"_s, u"2\nj=3"_s},
        {u"A"_s, u"k"_s, u"2\r"_s},
        {u"A"_s, u"k"_s, u"a"_s + QChar(u'\0') + u"b"_s},
        {u"A"_s, u"k=j"_s, u"2"_s},
        {u"A"_s, u"[B]"_s, u"2"_s},
        {u"A"_s, u";k"_s, u"2"_s},
        {u"A]\r\n[B"_s, u"k"_s, u"2"_s},
    };
    // Each value, key or section would read back differently: line ends or a NUL would start new
    // lines, an '=' would split the key, and '[' or ';' at the start would make a section or a
    // comment. Each is refused with the file unchanged.
    for (const auto& c : cases) {
        put(before);
        IniFile ini(path());
        EXPECT_FALSE(ini.writeString(c.section, c.key, c.value)) << c.value.toStdString();
        EXPECT_EQ(contents(), before) << c.value.toStdString();
    }
}

// A file size limit makes the write of the new file fail the way a full disk does.
class FileSizeLimit {
public:
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise it again.
    // SIGXFSZ is ignored, so a write past the limit fails with an error instead of killing the
    // test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(IniFileTest, AFailedWriteLeavesTheOldFile)
{
    const QByteArray before = "; keep me\r\n[A]\r\nk=1\r\n";
    put(before);
    IniFile ini(path());
    {
        // The limit equals the current size. The first write makes the value 99 bytes longer, and
        // the second adds a section, so both need more bytes.
        const FileSizeLimit limit(static_cast<rlim_t>(before.size()));
        EXPECT_FALSE(ini.writeString(u"A"_s, u"k"_s, QString(100, u'x')));
        EXPECT_FALSE(ini.writeString(u"B"_s, u"k"_s, u"2"_s));
    }
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(folderEntries(), QStringList{u"settings.ini"_s}); // no temporary file left behind

    // Writing to the path is refused, and each of the four changes fails. clear comes before the
    // reads so that they see the real file.
    platform::FileFaults::deny(path(), platform::FileOperation::OpenForWrite);
    EXPECT_FALSE(ini.writeString(u"A"_s, u"k"_s, u"2"_s));
    EXPECT_FALSE(ini.addSection(u"B"_s));
    EXPECT_FALSE(ini.removeKey(u"A"_s, u"k"_s));
    EXPECT_FALSE(ini.removeSection(u"A"_s));
    platform::FileFaults::clear();
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(ini.readString(u"A"_s, u"k"_s), u"1"_s);
}

TEST_F(IniFileTest, SeveralKeysAreWrittenTogetherOrNotAtAll)
{
    const QByteArray before = "[L]\r\nNo=1\r\n1=a\r\n\r\n[M]\r\nx=1\r\n";
    put(before);
    IniFile ini(path());
    // The second value holds a line break, so the whole group is refused, including the valid
    // "1=b".
    EXPECT_FALSE(ini.writeStrings(u"L"_s, {{u"1"_s, u"b"_s}, {u"2"_s, u"line\nbreak"_s}}));
    EXPECT_EQ(contents(), before);

    // "l" finds [L]. No and 1 are replaced in place, and 2 is added after the section's last key,
    // before the blank line.
    ASSERT_TRUE(ini.writeStrings(u"l"_s, {{u"1"_s, u"b"_s}, {u"2"_s, u"c"_s}, {u"No"_s, u"2"_s}}));
    EXPECT_EQ(contents(), QByteArray("[L]\r\nNo=2\r\n1=b\r\n2=c\r\n\r\n[M]\r\nx=1\r\n"));
    ASSERT_TRUE(ini.writeStrings(u"N"_s, {{u"k"_s, u"v"_s}, {u"j"_s, u"w"_s}}));
    // A new section keeps the keys in the order they were given.
    EXPECT_EQ(ini.keyNames(u"N"_s), QStringList({u"k"_s, u"j"_s}));
}

TEST_F(IniFileTest, RemovingAndAddingKeepTheBytesOfTheOtherLines)
{
    const QByteArray mixed = "[A]\r\nu=Bj\xc3\xb6rk\r\nw=caf\xe9\r\n[B]\r\nv=1\r\n";
    // The object is made before the file is written, and its changes still act on the bytes put
    // there afterwards. Lines that are not edited keep their mixed encodings.
    IniFile ini(path());
    put(mixed);
    EXPECT_TRUE(ini.removeKey(u"B"_s, u"v"_s));
    EXPECT_EQ(contents(), "[A]\r\nu=Bj\xc3\xb6rk\r\nw=caf\xe9\r\n[B]\r\n");
    put(mixed);
    EXPECT_TRUE(ini.removeSection(u"B"_s));
    EXPECT_EQ(contents(), "[A]\r\nu=Bj\xc3\xb6rk\r\nw=caf\xe9\r\n");
    put(mixed);
    EXPECT_TRUE(ini.addSection(u"C"_s));
    // The new section follows a blank line, with the file's CRLF ends.
    EXPECT_EQ(contents(), mixed + "\r\n[C]\r\n");
}

TEST_F(IniFileTest, ListsAddsAndRemovesSectionsAndKeys)
{
    put("[A]\r\nx=1\r\nX=2\r\ny=3\r\n\r\n[b]\r\nz=1\r\n[a]\r\nw=1\r\n");
    IniFile ini(path());
    // The repeated [a] and the key X are not listed again; names come as first written.
    EXPECT_EQ(ini.sectionNames(), (QStringList{u"A"_s, u"b"_s}));
    EXPECT_EQ(ini.keyNames(u"a"_s), (QStringList{u"x"_s, u"y"_s}));
    EXPECT_TRUE(ini.hasSection(u"B"_s));

    // Repeats go too, so that none comes to light in their place.
    EXPECT_TRUE(ini.removeKey(u"a"_s, u"X"_s));
    EXPECT_EQ(contents(), "[A]\r\ny=3\r\n\r\n[b]\r\nz=1\r\n[a]\r\nw=1\r\n");
    EXPECT_TRUE(ini.removeSection(u"A"_s));
    EXPECT_EQ(contents(), "[b]\r\nz=1\r\n");

    EXPECT_TRUE(ini.addSection(u"C"_s));
    // "c" names the section just added, so nothing is written, and the call still succeeds.
    EXPECT_TRUE(ini.addSection(u"c"_s));
    EXPECT_EQ(contents(), "[b]\r\nz=1\r\n\r\n[C]\r\n");
    EXPECT_TRUE(ini.hasSection(u"C"_s));
    EXPECT_TRUE(ini.keyNames(u"C"_s).isEmpty());

    EXPECT_TRUE(ini.removeKey(u"b"_s, u"missing"_s));
    EXPECT_TRUE(ini.removeSection(u"missing"_s));
    EXPECT_EQ(contents(), "[b]\r\nz=1\r\n\r\n[C]\r\n");

    // Removing from an absent file succeeds and does not create the file.
    IniFile absent(dir_.filePath(u"absent.ini"_s));
    EXPECT_TRUE(absent.removeKey(u"A"_s, u"k"_s));
    EXPECT_TRUE(absent.removeSection(u"A"_s));
    EXPECT_FALSE(QFile::exists(absent.path()));
}

} // namespace
