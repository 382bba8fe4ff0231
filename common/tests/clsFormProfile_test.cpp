/*
 * Tests clsFormProfile, which saves a form's place and window state in the settings file under the
 * "Form Positions" section and puts them back, plus FormMinSize and FormCentre. A place is written
 * as "left top width height" in twips (15 per pixel) under the key name plus "Pos", and the state
 * under the key name plus "State". The fixture gives each test a fresh application home and names
 * the settings file through application string 200. read and write reach the same file through
 * clsProfile. TearDown expects no message box at all, so every operation here must succeed quietly
 * or throw.
 */
#include "common/clsApp.h"
#include "common/clsFormProfile.h"
#include "common/clsProfile.h"
#include "platform/ui/FormFrame.h"
#include "platform/core/RuntimeError.h"
#include "platform/testing/ApplicationHome.h"
#include "platform/testing/ScriptedPresenter.h"
#include "platform/testing/TestForm.h"

#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::testing::TestForm;

namespace {

const QString kSection = u"Form Positions"_s;

class FormPositions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // settingsFile() opens the same file name in the home directory to check its raw bytes.
        clsApp().SetAppString(200, u"Jubilox.ini"_s);
    }
    void TearDown() override { EXPECT_TRUE(presenter.boxes.isEmpty()); }

    // The empty file argument reaches the file named by string 200, which is the file
    // clsFormProfile reads and writes.
    QString read(const QString& key) const { return clsProfile().GetINIString(QString(), kSection, key); }
    void write(const QString& key, const QString& value) const
    {
        clsProfile().SetINIString(QString(), kSection, key, value);
    }
    QByteArray settingsFile() const
    {
        QFile file(home.filePath(u"Jubilox.ini"_s));
        // A missing file reads as an empty array rather than failing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A form on the screen at (left, top) pixels with the size given.
    static void place(QWidget& form, int left, int top, int width, int height)
    {
        // The move comes before the resize, and the form is shown, so the geometry checks see a
        // placed window.
        form.move(left, top);
        form.resize(width, height);
        form.show();
    }

    platform::testing::ApplicationHome home;
    platform::testing::ScriptedPresenter presenter;
    const clsFormProfile profile{};
};

TEST_F(FormPositions, ANormalWindowIsSavedInTwipsAndRestoredToTheSamePlace)
{
    TestForm saved(u"frmMP3Search"_s);
    place(saved, 100, 50, 300, 200);
    profile.SetFormCoords(&saved, u"MP3Search"_s);
    // (100, 50, 300, 200) pixels times 15 gives 1500 750 4500 3000; state 0 is normal, and the
    // lines end in CRLF.
    EXPECT_EQ(settingsFile(), "[Form Positions]\r\nMP3SearchPos=1500 750 4500 3000\r\nMP3SearchState=0\r\n");

    TestForm restored(u"frmMP3Search"_s);
    // A different starting place proves GetFormCoords moves and resizes the form rather than
    // leaving it alone.
    place(restored, 0, 0, 120, 80);
    profile.GetFormCoords(&restored, u"MP3Search"_s);
    EXPECT_EQ(platform::formGeometry(&restored), QRect(100, 50, 300, 200));
    EXPECT_EQ(platform::formWindowState(&restored), platform::FormState::kNormal);
}

TEST_F(FormPositions, AMinimisedWindowWritesNothingAndAMaximisedOneOnlyItsState)
{
    TestForm form(u"frmMDIMain"_s);
    place(form, 30, 40, 300, 200);
    // This first save writes Pos 450 600 4500 3000 from (30, 40, 300, 200) pixels.
    profile.SetFormCoords(&form, u"MDIMain"_s);

    form.showMinimized();
    // The 7 put here must survive, which proves a minimised window writes nothing, not even its
    // state.
    write(u"MDIMainState"_s, u"7"_s);
    profile.SetFormCoords(&form, u"MDIMain"_s);
    EXPECT_EQ(read(u"MDIMainState"_s), u"7"_s);

    form.showMaximized();
    profile.SetFormCoords(&form, u"MDIMain"_s);
    // A maximised save keeps the last normal place and changes only State to 2.
    EXPECT_EQ(read(u"MDIMainPos"_s), u"450 600 4500 3000"_s);
    EXPECT_EQ(read(u"MDIMainState"_s), u"2"_s);

    // Restored: the last normal place, then maximised.
    TestForm next(u"frmMDIMain"_s);
    place(next, 0, 0, 50, 50);
    profile.GetFormCoords(&next, u"MDIMain"_s);
    EXPECT_EQ(platform::formWindowState(&next), platform::FormState::kMaximised);
    // The normal geometry is set before the form is maximised, so showNormal returns it to the
    // saved place.
    EXPECT_EQ(next.normalGeometry().size(), QSize(300, 200));
    next.showNormal();
    EXPECT_EQ(platform::formGeometry(&next), QRect(30, 40, 300, 200));
}

TEST_F(FormPositions, AFixedSizeDialogKeepsItsSizeAndIsNotGivenTheSavedState)
{
    write(u"AboutPos"_s, u"1500 1500 9000 9000"_s);
    write(u"AboutState"_s, u"2"_s);
    TestForm dialog(u"frmAbout"_s);
    dialog.setFixedSize(200, 100);
    place(dialog, 0, 0, 200, 100);
    profile.GetFormCoords(&dialog, u"About"_s);
    // Saved 1500 1500 gives the 100, 100 pixel position, but the saved 9000 x 9000 twip size is
    // ignored for a fixed-size form.
    EXPECT_EQ(platform::formGeometry(&dialog), QRect(100, 100, 200, 100));
    EXPECT_EQ(platform::formWindowState(&dialog), platform::FormState::kNormal);
}

TEST_F(FormPositions, WithoutASavedPlaceAWindowIsCentredAndAnMdiChildGoesToThreeHundredTwips)
{
    const QSize screen = platform::screenSize();
    // An empty value, all zeros and a lone blank all count as no saved place.
    for (const QString& pos : {u""_s, u"0 0 0 0"_s, u" "_s}) {
        write(u"MP3PlaylistPos"_s, pos);
        TestForm form(u"frmMP3Playlist"_s);
        place(form, 3, 4, 300, 200);
        profile.GetFormCoords(&form, u"MP3Playlist"_s);
        // Centred as half the screen minus half the form: 300 x 200 gives offsets 150 and 100.
        EXPECT_EQ(platform::formGeometry(&form).topLeft(),
                  QPoint(screen.width() / 2 - 150, screen.height() / 2 - 100))
            << pos.toStdString();
    }

    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(800, 600);
    main.show();
    auto* child = new TestForm(u"frmMP3Browser"_s);
    QMdiSubWindow* sub = area->addSubWindow(child);
    sub->setGeometry(50, 60, 200, 150);
    sub->show();
    profile.GetFormCoords(child, u"MP3Browser1"_s);
    // An MDI child without a saved place goes to 300 twips, which is 20 pixels, and keeps its
    // size.
    EXPECT_EQ(sub->geometry(), QRect(20, 20, 200, 150));
}

TEST_F(FormPositions, AnMdiChildPlacedBeforeItsFrameIsFirstShownKeepsItsOwnSize)
{
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(800, 600);
    main.show();
    auto* child = new TestForm(u"frmMP3Search"_s);
    child->resize(400, 480);
    QMdiSubWindow* sub = area->addSubWindow(child);
    // Placed after addSubWindow but before the frame is first shown.
    profile.GetFormCoords(child, u"MP3Search"_s);
    sub->show();
    EXPECT_EQ(sub->pos(), QPoint(20, 20));
    // The child keeps its own 400 x 480 size rather than one chosen when the frame is first shown.
    EXPECT_EQ(child->size(), QSize(400, 480));
}

TEST_F(FormPositions, ASavedMaximisedStateWithoutAPlaceLeavesTheWindowWhereItIsAndMaximisesIt)
{
    write(u"MP3Browser2State"_s, u"2"_s);
    TestForm form(u"frmMP3Browser"_s);
    place(form, 7, 9, 300, 200);
    const QRect normal = form.normalGeometry();
    profile.GetFormCoords(&form, u"MP3Browser2"_s);
    EXPECT_EQ(platform::formWindowState(&form), platform::FormState::kMaximised);
    // With only a state saved, the normal geometry is left as it was and the form is just
    // maximised.
    EXPECT_EQ(form.normalGeometry(), normal);
}

TEST_F(FormPositions, SavedNumbersAreReadByTheirLeadingNumberAndRounded)
{
    struct Case {
        QString pos;
        QRect expected;
    };
    // Each item counts by its leading number, rounded: 750.6 becomes 751, which is 50 pixels after
    // integer division; "4500x" reads as 4500, and a fifth item is ignored. With two blanks the
    // items are 1500, empty, 750 and 4500, so the place becomes left 100, top 0, width 50 and
    // height 300.
    const Case cases[] = {
        {u"1500 750 4500 3000"_s, QRect(100, 50, 300, 200)},
        {u"1500.4 750.6 4500x 3000 99"_s, QRect(100, 50, 300, 200)},
        {u"1500  750 4500 3000"_s, QRect(100, 0, 50, 300)}, // two blanks make an empty item
    };
    for (const Case& c : cases) {
        write(u"FormPos"_s, c.pos);
        TestForm form(u"frmForm"_s);
        place(form, 0, 0, 10, 10);
        profile.GetFormCoords(&form, u"Form"_s);
        EXPECT_EQ(platform::formGeometry(&form), c.expected) << c.pos.toStdString();
    }
}

TEST_F(FormPositions, NumbersBeyondThirtyTwoBitsAreAnOverflowForTheCaller)
{
    // Even two values that each fit in 32 bits overflow here when given together.
    for (const QString& pos : {u"3000000000 0 0 0"_s, u"2000000000 2000000000 0 0"_s, u"1e12 0 0 0"_s}) {
        write(u"FormPos"_s, pos);
        TestForm form(u"frmForm"_s);
        try {
            profile.GetFormCoords(&form, u"Form"_s);
            ADD_FAILURE() << "no error for " << pos.toStdString();
        } catch (const platform::RuntimeError& error) {
            // The overflow is thrown to the caller as a RuntimeError, not shown in a box.
            EXPECT_EQ(error.number(), platform::kErrOverflow) << pos.toStdString();
        }
    }
}

TEST_F(FormPositions, FormMinSizeEnlargesOnlyAClientAreaBelowTheMinimum)
{
    struct Case {
        const char* name;
        std::int16_t minWidth, minHeight;
        QSize expected;
    };
    // Minimums are in twips. 4500 x 3000 is exactly 300 x 200, so nothing changes. 3015 is 201
    // pixels, and the form becomes 207 high. 6000 x 4500 (400 x 300 pixels) gives 406 x 306. A
    // direction already large enough is left alone.
    const Case cases[] = {
        {"ExactlyTheMinimum", 4500, 3000, QSize(300, 200)},
        {"OnlyTheHeightTooSmall", 4500, 3015, QSize(300, 207)},
        {"BothTooSmall", 6000, 4500, QSize(406, 306)},
    };
    for (const Case& c : cases) {
        TestForm form(u"frmForm"_s);
        place(form, 10, 20, 300, 200);
        profile.FormMinSize(&form, c.minWidth, c.minHeight);
        // The position stays at (10, 20); only the size changes.
        EXPECT_EQ(platform::formGeometry(&form), QRect(QPoint(10, 20), c.expected)) << c.name;
    }

    TestForm minimised(u"frmForm"_s);
    place(minimised, 10, 20, 300, 200);
    minimised.showMinimized();
    profile.FormMinSize(&minimised, 9000, 9000);
    // A minimised form is not enlarged, however large the minimum.
    EXPECT_EQ(minimised.size(), QSize(300, 200));
}

TEST_F(FormPositions, FormCentreKeepsTheSize)
{
    const QSize screen = platform::screenSize();
    TestForm form(u"frmForm"_s);
    place(form, 0, 0, 301, 201);
    profile.FormCentre(&form);
    // 4515 / 2 and 3015 / 2 round to whole twips before they become pixels.
    EXPECT_EQ(platform::formGeometry(&form),
              QRect(screen.width() / 2 - 150, screen.height() / 2 - 100, 301, 201));
}

} // namespace
