/*
 * Exercises clsResource's three readers (a bitmap, one string, a range of strings) against a
 * compiled resource bundle placed beside the test program. Before each test the ResourceTest
 * fixture points clsResource at that bundle, and afterwards it clears the setting. The fixture
 * also holds a ScriptedPresenter, whose recorded boxes let each test check which error messages
 * were shown. A shared MemberCase table runs the same expectations over all three readers for an
 * empty name, a missing file and an unset file. Further tests pin down ID conversion, the column
 * layout of ResStringTable, logged error reports and how a picture box is updated.
 */
#include "common/clsApp.h"
#include "common/clsResource.h"
#include "common/modApp.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using platform::testing::ScriptedPresenter;

namespace {

// Built from common/tests/data/testres beside the test program: strings 10, 20, 200 and
// 40 (spaces only), and bitmap 10 (6 x 4 pixels, red left half, blue right half).
QString testLibrary() { return QCoreApplication::applicationDirPath() + u"/testres.rcc"_s; }

// The exact error-box text every reader is expected to show when it is called while no resource
// file is set.
const QString kNotSetMessage = u"The application resource file has not been set via SetResFile('filename')!"_s;

QPixmap somePicture()
{
    // A non-null 2 x 2 pixmap, so a test can tell whether a reader cleared the label or left it as
    // it was.
    QPixmap picture(2, 2);
    picture.fill(Qt::green);
    return picture;
}

// The setting made through one clsResource() is seen by later temporaries, so it behaves as shared
// state. SetUp gives every test the bundle, and TearDown empties the setting so that no test
// inherits another's file.
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override { clsResource().SetResFile(testLibrary()); }
    void TearDown() override { clsResource().SetResFile({}); }

    // Tests read the boxes this object records, each with its title, text and style.
    ScriptedPresenter presenter;
};

// Each member, reporting whether it found what it was asked for.
struct MemberCase {
    const char* member;
    // The file name is passed by reference because a reader writes back the name it actually used.
    // Each lambda returns true only when its reader found something.
    std::function<bool(QString& cResFile)> call;
};

const MemberCase kMembers[] = {
    {"GetResBitmap",
     [](QString& cResFile) {
         QLabel picture;
         // Bitmap 10 exists in the bundle, so a non-zero result means it was loaded into the
         // label.
         return clsResource().GetResBitmap(cResFile, &picture, 10) != 0;
     }},
    {"GetResString", [](QString& cResFile) { return !clsResource().GetResString(cResFile, 20).isEmpty(); }},
    {"GetResStrings",
     [](QString& cResFile) {
         ResStringTable strings;
         clsResource().GetResStrings(cResFile, 1, 1000, strings);
         // Column 0 is always present and empty, so more than one column means at least one string
         // was read.
         return strings.columnCount() > 1;
     }},
};

// With an empty name, each reader falls back to the file given to SetResFile and writes that path
// back into cResFile, without showing any box.
TEST_F(ResourceTest, EmptyNameReadsTheResourceFileAndLeavesItsName)
{
    for (const MemberCase& c : kMembers) {
        QString cResFile;
        EXPECT_TRUE(c.call(cResFile)) << c.member;
        EXPECT_EQ(cResFile, testLibrary()) << c.member;
    }
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// A named file that does not exist yields nothing. The name is left as it was, and no box appears.
TEST_F(ResourceTest, MissingLibraryFindsNothingWithoutAMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(u"resource.dll"_s);
    for (const MemberCase& c : kMembers) {
        QString cResFile = missing;
        EXPECT_FALSE(c.call(cResFile)) << c.member;
        EXPECT_EQ(cResFile, missing) << c.member;
    }
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// This clears the file that SetUp set. Each reader then shows exactly one error box and leaves the
// empty name untouched.
TEST_F(ResourceTest, UnsetResourceFileIsReportedAndFindsNothing)
{
    clsResource().SetResFile({});
    for (const MemberCase& c : kMembers) {
        // The box list is cleared for each member, so the size check counts only the box from this
        // call.
        presenter.boxes.clear();
        QString cResFile;
        EXPECT_FALSE(c.call(cResFile)) << c.member;
        EXPECT_TRUE(cResFile.isEmpty()) << c.member;
        ASSERT_EQ(presenter.boxes.size(), 1) << c.member;
        EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
        EXPECT_EQ(presenter.boxes[0].text, kNotSetMessage);
        EXPECT_EQ(presenter.boxes[0].style, 48);
    }
}

// Integers, numeric strings and doubles all select the same string. Doubles round half to even:
// 19.5 and 20.5 both become 20. Non-numeric text, an empty variant or a value too large for the ID
// type yield an empty string with no box. Stored text comes back untrimmed, so string 40 is three
// spaces.
TEST_F(ResourceTest, GetResStringReadsTheTextAsStoredForAnyFormOfID)
{
    const struct {
        QVariant id;
        QString text;
    } cases[] = {
        {20, u"Test Title"_s},
        {u"20"_s, u"Test Title"_s},
        {19.5, u"Test Title"_s}, // halves round to even
        {20.5, u"Test Title"_s},
        {40, u"   "_s}, // not trimmed
        {30, {}},
        {QVariant(), {}},
        {u"abc"_s, {}}, // type mismatch, swallowed
        {1e10, {}}, // overflow, swallowed
    };
    for (const auto& c : cases) {
        // Reset on each pass because the reader may write the name back.
        QString cResFile = testLibrary();
        EXPECT_EQ(clsResource().GetResString(cResFile, c.id), c.text) << c.id.toString().toStdString();
    }
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// Each non-blank string whose ID lies in first..last adds one column after the empty column 0. Row
// 0 stays empty, row 1 holds the ID as text and row 2 holds the string. For example, 15..250 skips
// ID 10 and takes 20 and 200, giving 3 columns. A reversed range such as 300..200, or a range
// holding only the all-space string 40, adds no column.
TEST_F(ResourceTest, GetResStringsAddsAColumnPerNonBlankString)
{
    const struct {
        int first;
        int last;
        QStringList ids;
        QStringList texts;
    } cases[] = {
        {1, 1000, {u"10"_s, u"20"_s, u"200"_s}, {u"Version 9.8"_s, u"Test Title"_s, u"Test.ini"_s}},
        {15, 250, {u"20"_s, u"200"_s}, {u"Test Title"_s, u"Test.ini"_s}},
        {40, 40, {}, {}}, // spaces only
        {300, 200, {}, {}},
    };
    for (const auto& c : cases) {
        QString cResFile;
        ResStringTable strings;
        clsResource().GetResStrings(cResFile, c.first, c.last, strings);
        ASSERT_EQ(strings.columnCount(), c.ids.size() + 1) << c.first << ".." << c.last;
        // Column 0 stays empty in every row.
        for (int row = 0; row < ResStringTable::kRows; ++row)
            EXPECT_TRUE(strings.at(row, 0).isEmpty());
        for (int column = 1; column < strings.columnCount(); ++column) {
            EXPECT_TRUE(strings.at(0, column).isEmpty());
            EXPECT_EQ(strings.at(1, column), c.ids[column - 1]);
            EXPECT_EQ(strings.at(2, column), c.texts[column - 1]);
        }
    }
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// Bounds that overflow or are not numbers show one box naming the error number, its description,
// the module and the member. The report is also written to the log. The app path is saved first
// and restored at the end, so later tests see the original.
TEST_F(ResourceTest, GetResStringsReportsABadIDWithTheSystemErrorMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previousPath = modApp::appPath();
    clsApp().LetAppPath(dir.path()); // the report is logged there
    clsApp().SetAppString(210, u"errors.log"_s);

    const struct {
        QVariant first;
        QVariant last;
        QString text;
    } cases[] = {
        {1, 40000, u"Error : 6 ' Overflow ' in Common from GetResStrings"_s},
        {u"ten"_s, 20, u"Error : 13 ' Type mismatch ' in Common from GetResStrings"_s},
    };
    for (const auto& c : cases) {
        presenter.boxes.clear();
        QString cResFile;
        ResStringTable strings;
        clsResource().GetResStrings(cResFile, c.first, c.last, strings);
        // A failed call adds no string column.
        EXPECT_EQ(strings.columnCount(), 1);
        ASSERT_EQ(presenter.boxes.size(), 1);
        EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
        EXPECT_EQ(presenter.boxes[0].text, c.text);
    }
    clsApp().LetAppPath(previousPath);
}

// Loading bitmap 10 removes the old caption and resizes the label to the bitmap's 6 x 4. The pixel
// checks confirm a red left edge at (0, 0) and a blue right edge at (5, 3).
TEST_F(ResourceTest, GetResBitmapDrawsTheBitmapAndSizesThePictureBox)
{
    QLabel picture(u"old caption"_s);
    QString cResFile;
    EXPECT_EQ(clsResource().GetResBitmap(cResFile, &picture, 10), platform::kTrue);
    EXPECT_TRUE(picture.text().isEmpty());
    EXPECT_EQ(picture.size(), QSize(6, 4));
    const QImage drawn = picture.pixmap().toImage();
    ASSERT_EQ(drawn.size(), QSize(6, 4));
    EXPECT_EQ(drawn.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(drawn.pixel(5, 3), qRgb(0, 0, 255));
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// A missing ID (99) in a loadable bundle clears the label's pixmap. A file that cannot be loaded
// leaves the pixmap as it was. A null label returns kFalse. None of these cases shows a box.
TEST_F(ResourceTest, GetResBitmapOfAMissingBitmapLeavesThePictureBoxCleared)
{
    QLabel picture;
    picture.setPixmap(somePicture());
    QString cResFile;
    EXPECT_EQ(clsResource().GetResBitmap(cResFile, &picture, 99), platform::kFalse);
    EXPECT_TRUE(picture.pixmap().isNull());

    // A library that cannot be loaded leaves the picture box alone.
    picture.setPixmap(somePicture());
    // Appending a suffix names a file that does not exist next to the bundle.
    cResFile = testLibrary() + u".missing"_s;
    EXPECT_EQ(clsResource().GetResBitmap(cResFile, &picture, 10), platform::kFalse);
    EXPECT_FALSE(picture.pixmap().isNull());

    cResFile.clear();
    EXPECT_EQ(clsResource().GetResBitmap(cResFile, nullptr, 10), platform::kFalse);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

} // namespace
