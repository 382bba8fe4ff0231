/*
 * Tests the genre table. FillMP3GenreCollection loads one name per line of a text file into the
 * table shared through modMP3::genreTable(). GetGenreNo and GetGenreName look entries up by name
 * or by position from 0, and FillMP3GenreCombo copies the table into a combo box. Failures appear
 * as boxes on the ScriptedPresenter, which boxTexts reads and empties. CallerBusySection shows
 * that a load or fill that fails leaves the hourglass count where the caller set it.
 */
#include "MP3TestFiles.h"

#include "common/clsMouse.h"
#include "mp3/clsMP3TagData.h"

#include <QComboBox>

using namespace Qt::StringLiterals;
using namespace mp3test;

namespace {

// Each test starts from the empty table a fresh process has.
class Genres : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table outlives a test and a load adds to what is already there, so without this
        // reset one test's entries would show up in the next.
        modMP3::genreTable() = {};
        clsApp().LetAppPath(home.path());
        clsApp().SetAppString(210, u"errors.log"_s);
    }

    QString write(const QByteArray& bytes) const
    {
        // Every call writes to the same name, so a second write in a test replaces the first list.
        const QString path = home.filePath(u"MP3Genre.txt"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    QStringList boxTexts()
    {
        QStringList texts;
        // Texts come back in the order the boxes were shown. Clearing the boxes lets a later check
        // start from none.
        for (const auto& box : std::as_const(presenter.boxes))
            texts.append(box.text);
        presenter.boxes.clear();
        return texts;
    }

    QTemporaryDir home;
    platform::testing::ScriptedPresenter presenter;
    const clsMP3Tag tags{};
};

// A caller's own busy section around the call: a failing call must end only its own.
class CallerBusySection {
public:
    // The comma operator turns the hourglass on before busyLevel is read, so level counts the
    // caller's own section.
    CallerBusySection() : level((clsMouse().HourGlassOn(platform::kFalse), clsMouse::busyLevel())) {}
    ~CallerBusySection() { clsMouse().HourGlassOff(); }
    const std::int16_t level;
};

TEST_F(Genres, LookupsByNameAndNumber)
{
    // Mixed line ends, spaces around a name, a Windows-1252 byte, no break after the last line.
    tags.FillMP3GenreCollection(write("Blues\r\n  Classic Rock  \nCountry\rMus\xe9" "e\r\nDance"));
    ASSERT_TRUE(presenter.boxes.isEmpty());
    // Five entries: each kind of line end closes a line, and the last line counts without one.
    ASSERT_EQ(modMP3::genreTable().count(), 5);

    const struct {
        QString name;
        std::int16_t number;
    } byName[] = {{u"blues"_s, 0},    {u"  CLASSIC ROCK  "_s, 1}, {u"COUNTRY"_s, 2}, {u"Mus\u00e9e"_s, 3},
                  {u"dance"_s, 4},    {u"Classic Rock"_s, 0},     {u"Jazz"_s, 0}};
    for (const auto& c : byName)
        EXPECT_EQ(tags.GetGenreNo(c.name, platform::kFalse), c.number) << c.name.toStdString();

    const struct {
        std::int16_t number;
        QString name;
    } byNumber[] = {{0, u"Blues"_s}, {1, u"Classic Rock"_s}, {4, u"Dance"_s}, {-1, {}}, {5, {}}, {255, {}}};
    for (const auto& c : byNumber)
        EXPECT_EQ(tags.GetGenreName(c.number, platform::kFalse), c.name) << c.number;
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(Genres, NotFoundIsToldOnlyWithMessages)
{
    tags.FillMP3GenreCollection(write("Blues\r\n  Classic Rock  \r\n"));
    // With messages on, a miss still gives 0 and also shows a box. A second load in this test
    // would add to these two entries.
    EXPECT_EQ(tags.GetGenreNo(u"Classic Rock"_s, platform::kTrue), 0);
    EXPECT_EQ(tags.GetGenreName(-1, platform::kTrue), QString());
    // Number 2 is one past the two lines loaded.
    EXPECT_EQ(tags.GetGenreName(2, platform::kTrue), QString());
    EXPECT_EQ(boxTexts(), QStringList({u"Can't get Genre Number for Name: Classic Rock"_s,
                                       u"Can't get Genre Name for Number: -1"_s,
                                       u"Can't get Genre Name for Number: 2"_s}));
}

TEST_F(Genres, ARepeatedLineStopsTheLoadThereAndEndsItsBusySection)
{
    const CallerBusySection caller;
    // ROCK repeats Rock with only its case changed, so it counts as a duplicate key.
    const QString path = write("Rock\r\nPop\r\nROCK\r\nJazz\r\n");
    tags.FillMP3GenreCollection(path);
    // The load stops at the duplicate without taking it, so Jazz on the next line is never added
    // and looking it up is a miss.
    EXPECT_EQ(modMP3::genreTable().count(), 2);
    EXPECT_EQ(tags.GetGenreNo(u"Jazz"_s, platform::kFalse), 0);
    EXPECT_EQ(clsMouse::busyLevel(), caller.level);
    const QString duplicate = u"Error : 457 ' This key is already associated with an element of this collection ' in "
                              u"KeyedCollection from FillMP3GenreCollection"_s;
    EXPECT_EQ(boxTexts(), QStringList({duplicate}));

    // A second load of the same file stops at its first line.
    tags.FillMP3GenreCollection(path);
    // A load does not clear the table, so Rock from the first load is still present and the file's
    // first line collides with it.
    EXPECT_EQ(modMP3::genreTable().count(), 2);
    EXPECT_EQ(boxTexts(), QStringList({duplicate}));
}

TEST_F(Genres, MissingFileLoadsNothing)
{
    const CallerBusySection caller;
    tags.FillMP3GenreCollection(home.filePath(u"none.txt"_s));
    // A missing file adds nothing and gives one error 53 box, and the hourglass count returns to
    // the caller's level.
    EXPECT_EQ(modMP3::genreTable().count(), 0);
    EXPECT_EQ(clsMouse::busyLevel(), caller.level);
    EXPECT_EQ(boxTexts(), QStringList({u"Error : 53 ' File not found ' in MP3 from FillMP3GenreCollection"_s}));
}

TEST_F(Genres, BeforeAnyLoadTagsReadWithoutAGenre)
{
    QFile song(home.filePath(u"song.mp3"_s));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    song.write(audio() + Id3v1{"T", "", "", "", "", 0}.bytes());
    song.close();
    clsMP3TagData record;
    // Genres does not load the shipped list, so the table is empty and genre byte 0 has no name.
    // The read still returns -1, a tag found, and shows no box.
    ASSERT_EQ(tags.GetMP3Tag(song.fileName(), record, platform::kTrue, platform::kFalse), -1);
    EXPECT_EQ(record.Genre(), QString());
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(Genres, TheShippedListHoldsTheStandardNumbers)
{
    // JX_MP3_GENRE_FILE gives the path of the shipped list.
    tags.FillMP3GenreCollection(QString::fromUtf8(JX_MP3_GENRE_FILE));
    ASSERT_TRUE(presenter.boxes.isEmpty());
    // 148 entries, numbered 0 to 147. Each pair below must look up the same way in both
    // directions.
    EXPECT_EQ(modMP3::genreTable().count(), 148);
    const struct {
        std::int16_t number;
        QString name;
    } standard[] = {{0, u"Blues"_s},    {17, u"Rock"_s},      {32, u"Classical"_s},
                    {79, u"Hard Rock"_s}, {80, u"Folk"_s},     {147, u"Synthpop"_s}};
    for (const auto& c : standard) {
        EXPECT_EQ(tags.GetGenreName(c.number, platform::kFalse), c.name);
        EXPECT_EQ(tags.GetGenreNo(c.name, platform::kFalse), c.number);
    }
}

TEST_F(Genres, ComboGetsEveryNameInTableOrderWithNoneChosen)
{
    tags.FillMP3GenreCollection(write("Blues\r\n Funk \r\nJazz\r\n"));
    QComboBox combo;
    // The stale item must be gone afterwards: the combo ends with exactly the three table names.
    combo.addItem(u"stale"_s);
    const std::int16_t level = clsMouse::busyLevel();
    tags.FillMP3GenreCombo(&combo);
    EXPECT_EQ(clsMouse::busyLevel(), level);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    // Funk comes back without the spaces its line had.
    EXPECT_EQ(items, QStringList({u"Blues"_s, u"Funk"_s, u"Jazz"_s}));
    EXPECT_EQ(combo.currentIndex(), -1) << "no genre is chosen until the user chooses one";
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(Genres, ComboFillFailsWithTheSystemErrorMessageForOtherObjects)
{
    tags.FillMP3GenreCollection(write("Blues\r\n"));
    const CallerBusySection caller;
    QObject notAList;
    // An object that is not a list gives error 438 and a null pointer gives error 91. Each call
    // shows one box, and together they leave the hourglass count at the caller's level.
    tags.FillMP3GenreCombo(&notAList);
    tags.FillMP3GenreCombo(nullptr);
    EXPECT_EQ(clsMouse::busyLevel(), caller.level);
    EXPECT_EQ(boxTexts(),
              QStringList({u"Error : 438 ' Object doesn't support this property or method ' in MP3 from FillMP3GenreCombo"_s,
                           u"Error : 91 ' Object variable not set ' in MP3 from FillMP3GenreCombo"_s}));
}

} // namespace
