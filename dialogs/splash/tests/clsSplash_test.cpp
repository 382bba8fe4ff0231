/*
 * Tests the splash helpers against a logo data file written into a temporary application folder.
 * They cover InitSplashForm on a form passed in, ShowSplashForm and KillSplashForm through the
 * shared modSplash pointer, and the title frames of SplashAnimation. The fixture sets the app
 * strings the splash reads; string 220 names the logo file that writeLogo creates. Where the data
 * file gives pixels, expectations are in twips, fifteen per pixel on the test screen.
 */
#include "dialogs/splash/clsSplash.h"

#include "common/clsApp.h"
#include "dialogs/splash/SplashAnimation.h"
#include "dialogs/splash/frmSplash.h"
#include "dialogs/splash/modSplash.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Twips.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>


using namespace Qt::StringLiterals;

namespace {

// An application folder holding the logo data file, with the strings the splash reads.
class SplashFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends the test before its body runs, so no test writes into a folder
        // that was not made.
        ASSERT_TRUE(dir.isValid());
        // The folder holds the program's files, shipped and the user's alike.
        clsApp().LetAppPath(dir.path());
        qputenv("JUBILOX_HOME", QFile::encodeName(dir.path()));
        const clsApp app;
        app.SetAppString(10, u"Version 2.5"_s);
        app.SetAppString(20, u"Jubilox"_s);
        app.SetAppString(100, u"A. Maker"_s);
        app.SetAppString(110, u"Copyright (c) 2026"_s);
        // ShowSplashForm finds the logo file through this name, so tests that show the splash
        // ignore the path writeLogo returns.
        app.SetAppString(220, u"Jubilox.logo"_s);
    }

    void TearDown() override
    {
        // Removes a splash a test left showing before the folder it read from is deleted; with
        // none shown it does nothing.
        clsSplash().KillSplashForm();
        clsApp().LetAppPath({});
        qunsetenv("JUBILOX_HOME");
    }

    QString writeLogo(const QString& lines) const
    {
        const QString path = dir.filePath(u"Jubilox.logo"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // WriteOnly truncates, so each call replaces the whole file and a looped case never sees
        // an earlier case's keys.
        file.write((u"[Logo]\r\n"_s + lines).toUtf8());
        return path;
    }

    static QLabel* titleLabel(QWidget* frm, int index)
    {
        // Labels with no control-array index count as -1 and match no index asked for; nullptr
        // means no label holds the index.
        for (QLabel* label : frm->findChildren<QLabel*>(u"lblAppName"_s)) {
            if (platform::controlArrayIndex(label).value_or(-1) == index)
                return label;
        }
        return nullptr;
    }

    QTemporaryDir dir;
    platform::testing::ScriptedPresenter presenter;
};

// Each axis is converted on its own, so a point of 10,100 pixels becomes 150,1500 twips.
QPoint twips(const QPoint& pixels) { return {platform::pixelsToTwips(pixels.x()), platform::pixelsToTwips(pixels.y())}; }

} // namespace

TEST_F(SplashFixture, LaysOutLabelsTextsColoursAndFontsFromTheDataFile)
{
    // VersionXY with a blank after its comma and CreatorXY with a trailing px are still placed, as
    // their expected twips show.
    const QString datFile = writeLogo(u"TitleFont=Serif\r\nTitleSize=20\r\nTitleBold=1\r\nLabelFont=Monospace\r\n"
                                      u"LabelSize=11\r\nLabelBold=0\r\nWidth=400\r\nHeight=240\r\n"
                                      u"VerTextXY=10,100\r\nVersionXY=80, 100\r\nCopyrightXY=10,200\r\n"
                                      u"CreatorXY=10,180px\r\n"_s);
    frmSplash form;
    clsSplash().InitSplashForm(datFile, u"Jubilox"_s, &form, 0x0000FF, 0x00FF00);

    EXPECT_EQ(form.size(), QSize(400, 240));
    EXPECT_EQ(platform::pixelsToTwips(form.width()), 6000);
    EXPECT_EQ(platform::pixelsToTwips(form.height()), 3600);
    const struct {
        QLabel* label;
        QPoint twips;
        QString text;
    } places[] = {{form.lblVerText, {150, 1500}, u"Version:"_s},
                  {form.lblVersion, {1200, 1500}, u"Version 2.5"_s},
                  {form.lblCopyRight, {150, 3000}, u"Copyright (c) 2026"_s},
                  {form.lblCreator, {150, 2700}, u"A. Maker"_s}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.label->objectName().toStdString());
        EXPECT_EQ(twips(place.label->pos()), place.twips);
        EXPECT_EQ(place.label->text(), place.text);
        // LabelColor 0x00FF00 gives green whichever byte order is used; the title colour below
        // shows the order.
        EXPECT_EQ(place.label->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        EXPECT_EQ(place.label->font().family(), u"Monospace"_s);
        EXPECT_EQ(place.label->font().pointSize(), 11);
        EXPECT_FALSE(place.label->font().bold());
    }

    QLabel* shadow = titleLabel(&form, 0);
    QLabel* title = titleLabel(&form, 1);
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(title, nullptr);
    for (QLabel* label : {shadow, title}) {
        EXPECT_EQ(label->text(), u"Jubilox"_s);
        EXPECT_EQ(label->font().family(), u"Serif"_s);
        EXPECT_EQ(label->font().pointSize(), 20);
        EXPECT_TRUE(label->font().bold());
        // Both title labels take the size of the title measured in the form's own font, not in the
        // 20-point Serif set on them.
        EXPECT_EQ(label->size(), QSize(QFontMetrics(form.font()).horizontalAdvance(u"Jubilox"_s),
                                       QFontMetrics(form.font()).height()));
    }
    // The shadow is black whatever colours are passed.
    EXPECT_EQ(shadow->palette().color(QPalette::WindowText), QColor(Qt::black));
    // TitleColor 0x0000FF comes out as red 255, so red is read from the lowest byte.
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(SplashFixture, WindowIsNeverSmallerThanItsMinimum)
{
    // Too small and unreadable sizes both give the 360 by 200 pixel minimum (5400 by 3000 twips);
    // 361 by 201 shows a size just above it is kept as given.
    const struct {
        QString lines;
        QSize twips;
    } cases[] = {{u"Width=200\r\nHeight=100\r\n"_s, {5400, 3000}},
                 {u"Width=\r\nHeight=abc\r\n"_s, {5400, 3000}},
                 {u"Width=361\r\nHeight=201\r\n"_s, {5415, 3015}},
                 {u"Width=500\r\nHeight=300\r\n"_s, {7500, 4500}}};
    for (const auto& sizeCase : cases) {
        SCOPED_TRACE(sizeCase.lines.toStdString());
        const QString datFile = writeLogo(sizeCase.lines);
        frmSplash form;
        clsSplash().InitSplashForm(datFile, u"Jubilox"_s, &form, 0, 0);
        EXPECT_EQ(QSize(platform::pixelsToTwips(form.width()), platform::pixelsToTwips(form.height())),
                  sizeCase.twips);
    }
}

TEST_F(SplashFixture, EmptyFontValuesKeepTheDesignFont)
{
    const QString datFile = writeLogo(u"TitleFont=\r\nTitleSize=0\r\nLabelFont=\r\nLabelSize=\r\n"_s);
    frmSplash form;
    const QFont designVersion = form.lblVersion->font();
    clsSplash().InitSplashForm(datFile, u"Jubilox"_s, &form, 0, 0);
    EXPECT_EQ(form.lblVersion->font().family(), designVersion.family());
    EXPECT_EQ(form.lblVersion->font().pointSizeF(), designVersion.pointSizeF());
    // The run-time title label keeps 24 points, the size makeLabel gave the shadow, when TitleSize
    // is 0.
    EXPECT_EQ(titleLabel(&form, 1)->font().pointSizeF(), 24);
}

TEST_F(SplashFixture, FormWithOnlySomeControlsIsLaidOutAsFarAsItGoes)
{
    // NoteXY places a control named lblNote, so keys follow the form's control names; with no
    // lblAppName no title label is made.
    const QString datFile = writeLogo(u"NoteXY=30,40\r\nWidth=400\r\nHeight=240\r\n"_s);
    QWidget form;
    auto* note = new QLabel(u"Note"_s, &form);
    note->setObjectName(u"lblNote"_s);
    clsSplash().InitSplashForm(datFile, u"Jubilox"_s, &form, 0, 0x0000FF);
    EXPECT_EQ(note->pos(), QPoint(30, 40));
    // LabelColor 0x0000FF turns red here too, read the same way as the title colour.
    EXPECT_EQ(note->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(form.size(), QSize(400, 240));
    EXPECT_TRUE(form.findChildren<QLabel*>(u"lblAppName"_s).isEmpty());
}

TEST_F(SplashFixture, ShowPlacesTheTitleOverItsShadow)
{
    // AppNameXY=20,30 places the shadow at 300,450 twips; the title sits the 2,2 offset up and
    // left, at 18,28 pixels or 270,420 twips.
    writeLogo(u"AppNameXY=20,30\r\nShadowOffsetXY=2,2\r\nAnimateSpeed=0\r\n"_s);
    clsSplash().ShowSplashForm(0, 0xFFFFFF, 0xFFFFFF);
    QWidget* form = modSplash::form();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(twips(titleLabel(form, 0)->pos()), QPoint(300, 450));
    EXPECT_EQ(twips(titleLabel(form, 1)->pos()), QPoint(270, 420));
    // No animation: the whole title, aligned as designed.
    EXPECT_EQ(titleLabel(form, 1)->text(), u"Jubilox"_s);
    EXPECT_EQ(titleLabel(form, 1)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(SplashFixture, AnimationAlignsTheTitleByItsDirectionInAnyLetterCase)
{
    const struct {
        QString from;
        Qt::Alignment alignment;
    } cases[] = {{u"Right"_s, Qt::AlignRight}, {u"LEFT"_s, Qt::AlignLeft}, {u"middle"_s, Qt::AlignHCenter}};
    for (const auto& animation : cases) {
        SCOPED_TRACE(animation.from.toStdString());
        // AnimateFrom is matched in any letter case: right and left align that way and middle
        // centres; ShowSplashForm returns only with the whole title in both labels.
        writeLogo(u"AnimateSpeed=1\r\nAnimateFrom="_s + animation.from + u"\r\n"_s);
        clsSplash().ShowSplashForm(0, 0, 0);
        QWidget* form = modSplash::form();
        ASSERT_NE(form, nullptr);
        for (int index : {0, 1}) {
            EXPECT_EQ(titleLabel(form, index)->alignment() & Qt::AlignHorizontal_Mask, animation.alignment);
            EXPECT_EQ(titleLabel(form, index)->text(), u"Jubilox"_s);
        }
        clsSplash().KillSplashForm();
        EXPECT_EQ(modSplash::form(), nullptr);
    }
}

TEST(SplashAnimation, TitleArrivesLetterByLetter)
{
    // From the left, frame n is the last n letters; from the right or with an empty direction, it
    // is the first n. Frame 7 is the whole seven-letter title either way.
    const struct {
        QString from;
        QStringList frames;
    } cases[] = {{u"left"_s, {u"x"_s, u"ox"_s, u"lox"_s, u"ilox"_s, u"bilox"_s, u"ubilox"_s, u"Jubilox"_s}},
                 {u"right"_s, {u"J"_s, u"Ju"_s, u"Jub"_s, u"Jubi"_s, u"Jubil"_s, u"Jubilo"_s, u"Jubilox"_s}},
                 {u""_s, {u"J"_s, u"Ju"_s, u"Jub"_s, u"Jubi"_s, u"Jubil"_s, u"Jubilo"_s, u"Jubilox"_s}}};
    for (const auto& animation : cases) {
        SCOPED_TRACE(animation.from.toStdString());
        for (int letters = 1; letters <= animation.frames.size(); ++letters)
            EXPECT_EQ(SplashAnimation::titleFrame(u"Jubilox"_s, animation.from, letters),
                      animation.frames.at(letters - 1));
    }
}

TEST_F(SplashFixture, OpenWindowNamedInNoShowWindowsSuppressesTheSplash)
{
    writeLogo(u"NoShowWindows=Setup|Installer\r\nAnimateSpeed=0\r\n"_s);
    // Parts are split at |, and a window title containing one in any letter case stops the splash:
    // "the installer" holds Installer.
    for (const QString& openTitle : {u"Program Setup"_s, u"PROGRAM SETUP"_s, u"the installer"_s}) {
        SCOPED_TRACE(openTitle.toStdString());
        QWidget other;
        other.setWindowTitle(openTitle);
        other.show();
        clsSplash().ShowSplashForm(0, 0, 0);
        EXPECT_EQ(modSplash::form(), nullptr);
    }
    // A title holding no part lets the splash show.
    QWidget unrelated;
    unrelated.setWindowTitle(u"Playlist"_s);
    unrelated.show();
    clsSplash().ShowSplashForm(0, 0, 0);
    EXPECT_NE(modSplash::form(), nullptr);
}

TEST_F(SplashFixture, MissingDataFileShowsTheSmallestWindowWithLabelsAtTheCorner)
{
    clsSplash().ShowSplashForm(0, 0, 0);
    frmSplash* form = modSplash::form();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    // With no logo file the window keeps its design size of 360 by 200 and every label stays at
    // 0,0.
    EXPECT_EQ(form->size(), QSize(360, 200));
    for (QLabel* label : {form->lblVerText, form->lblVersion, form->lblCreator, form->lblCopyRight,
                          titleLabel(form, 0), titleLabel(form, 1)})
        EXPECT_EQ(label->pos(), QPoint(0, 0));
}

TEST_F(SplashFixture, KillWithoutASplashDoesNothingAndShowAgainMakesANewWindow)
{
    clsSplash().KillSplashForm();
    EXPECT_EQ(modSplash::form(), nullptr);
    clsSplash().ShowSplashForm(0, 0, 0);
    const QPointer<frmSplash> first = modSplash::form();
    clsSplash().KillSplashForm();
    EXPECT_EQ(modSplash::form(), nullptr);
    // Kill clears the pointer at once but deletes the window only when events run; until then it
    // is hidden.
    ASSERT_FALSE(first.isNull()); // deleted once events run
    EXPECT_FALSE(first->isVisible());
    clsSplash().ShowSplashForm(0, 0, 0);
    EXPECT_NE(modSplash::form(), nullptr);
}
