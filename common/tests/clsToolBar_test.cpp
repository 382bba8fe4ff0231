/*
 * Checks how clsToolBar builds toolbar buttons from a resource library and an image list, styles
 * them, and places toolbars into cool bar bands. The InitTBar fixture points the application path
 * at a temporary folder and sets a log file name, and failures are then read from the
 * ScriptedPresenter's recorded boxes. Buttons are found by their object names B1, B2, and so on.
 * Their pictures are told apart by gray level, so a test can see exactly which image each button
 * received. The InitCBarBand fixture builds two toolbars first and then adds them to bands of a
 * CoolBar.
 */
#include "common/clsApp.h"
#include "common/clsToolBar.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ImageList.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/ToolBarStyle.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::testing::ScriptedPresenter;

namespace {

// Built from common/tests/data/toolbars beside the test program. Toolbar 1: group 1 Alpha,
// Beta, Gamma (no tool tip), group 2 Delta, Epsilon, ended by a blank text; toolbar 2: A,
// B, C in one group; toolbar 3: Solo.
QString fixtureLibrary() { return QCoreApplication::applicationDirPath() + u"/toolbars.rcc"_s; }
// The program's own toolbar library, named as the program names it.
QString glyphonLibrary() { return QCoreApplication::applicationDirPath() + u"/../bin/Glyphon.dll"_s; }

// Picture n is filled with the gray level n, so that a button shows which one it got.
void fillImages(platform::ImageList& images, int count)
{
    // Clearing first lets a test refill the list before each rebuild, so earlier pictures do not
    // shift the numbering.
    images.clear();
    for (int n = 1; n <= count; ++n) {
        QPixmap picture(16, 16);
        picture.fill(QColor(n, n, n));
        images.add(picture);
    }
}

// Reads the red channel of the centre pixel. With the gray fill from fillImages this equals the
// picture's number, so picture 3 gives 3.
int grayOf(const QAction* button) { return qRed(button->icon().pixmap(16, 16).toImage().pixel(8, 8)); }

// "B1", "-" for a separator, ...
QStringList layoutOf(const QToolBar& bar)
{
    QStringList keys;
    for (const QAction* action : bar.actions())
        keys.append(action->isSeparator() ? u"-"_s : action->objectName());
    return keys;
}

// keysUpTo(3) gives B1, B2, B3, which is the layout of a build with no separators.
QStringList keysUpTo(int count)
{
    QStringList keys;
    for (int n = 1; n <= count; ++n)
        keys.append(u"B"_s + QString::number(n));
    return keys;
}

class InitTBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The app path and app string 210 are set before any build, so error reporting has a
        // folder and a log file name inside the temporary directory.
        clsApp().LetAppPath(home.path());
        clsApp().SetAppString(210, u"errors.log"_s);
        window.addToolBar(&bar);
        // The window is shown so that bar.isVisible() reflects whether InitTBar hid the bar.
        window.show();
    }

    void build(const QString& library, std::int16_t toolBarNo, int images, platform::Flag incText = kTrue)
    {
        fillImages(images_, images);
        // Every build passes flat on and list off. Only the library, toolbar number, picture count
        // and text flag vary.
        toolBars.InitTBar(library, toolBarNo, &bar, &images_, nullptr, kTrue, incText, kFalse);
    }

    QTemporaryDir home;
    ScriptedPresenter presenter;
    QMainWindow window;
    QToolBar bar;
    platform::ImageList images_;
    clsToolBar toolBars;
};

TEST_F(InitTBar, BuildsKeyedButtonsInGroupsWithTextsToolTipsAndPictures)
{
    build(fixtureLibrary(), 1, 5);
    EXPECT_TRUE(presenter.boxes.isEmpty());
    // A separator opens group 2. The blank entry that ends group 2 adds neither a button nor a
    // trailing separator.
    EXPECT_EQ(layoutOf(bar), (QStringList{u"B1"_s, u"B2"_s, u"B3"_s, u"-"_s, u"B4"_s, u"B5"_s}));
    const QStringList texts{u"Alpha"_s, u"Beta"_s, u"Gamma"_s, u"Delta"_s, u"Epsilon"_s};
    const QStringList tips{u"First button"_s, u"Second button"_s, u""_s, u"Fourth button"_s, u"Fifth button"_s};
    for (int n = 1; n <= 5; ++n) {
        const auto* button = bar.findChild<QAction*>(u"B"_s + QString::number(n));
        ASSERT_NE(button, nullptr) << n;
        EXPECT_EQ(button->text(), texts[n - 1]) << n;
        // Gamma has no tool tip in the fixture, so its tip is not compared.
        if (!tips[n - 1].isEmpty()) {
            EXPECT_EQ(button->toolTip(), tips[n - 1]) << n;
        }
        EXPECT_EQ(grayOf(button), n) << n;
    }
    EXPECT_TRUE(bar.isVisible());
    // When texts are included, the buttons show the text under the picture.
    EXPECT_EQ(bar.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

TEST_F(InitTBar, ShowsTextsOnlyWhenAskedFor)
{
    build(fixtureLibrary(), 1, 5, kFalse);
    for (const QAction* action : bar.actions())
        EXPECT_TRUE(action->text().isEmpty()) << action->objectName().toStdString();
    // Tool tips are kept even when texts are left off.
    EXPECT_EQ(bar.findChild<QAction*>(u"B4"_s)->toolTip(), u"Fourth button"_s);
    EXPECT_EQ(bar.toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(InitTBar, BuildsUntilThereAreAsManyButtonsAsPictures)
{
    struct Case {
        const char* name;
        std::int16_t toolBarNo;
        int images;
        QStringList layout;
        QString error; // the system error message, empty when the build succeeds
    };
    // Both messages are compared whole, including the source name InitTBarBtns.
    const QString noPicture = u"Error : 35600 ' Index out of bounds ' in ImageList from InitTBarBtns"_s;
    const QString overflow = u"Error : 6 ' Overflow ' in Common from InitTBarBtns"_s;
    // Toolbar 1 with 3 pictures ends cleanly after group 1. With 4 pictures it starts group 2 and
    // then fails because there is no fifth picture. Toolbar 3 with 2 pictures is expected to give
    // B1, then 27 separators, then the overflow message. Toolbar 4 gives the overflow message with
    // no buttons.
    const Case cases[] = {
        {"FirstGroupMatches", 1, 3, keysUpTo(3), {}},
        {"OneGroup", 2, 3, keysUpTo(3), {}},
        {"NoStringsNoPictures", 0, 0, {}, {}},
        {"NoPictures", 1, 0, {}, noPicture},
        {"MorePicturesThanButtonsRunsPastTheIdentifiers", 3, 2, QStringList{u"B1"_s} + QStringList(27, u"-"_s),
         overflow},
        {"FewerPicturesThanButtons", 2, 2, keysUpTo(2), noPicture},
        {"GroupRunsPastThePictures", 1, 4, keysUpTo(3) + QStringList{u"-"_s, u"B4"_s}, noPicture},
        {"ToolBarBeyondTheIdentifiers", 4, 0, {}, overflow},
    };
    // The same bar is rebuilt for every case, so each case also checks that the previous case's
    // buttons are gone. bar.show() undoes a hide left by a failed case.
    for (const Case& c : cases) {
        presenter.boxes.clear();
        bar.show();
        build(fixtureLibrary(), c.toolBarNo, c.images);
        EXPECT_EQ(layoutOf(bar), c.layout) << c.name;
        // No button is left behind outside the toolbar's row either.
        const qsizetype buttons = c.layout.size() - c.layout.count(u"-"_s);
        EXPECT_EQ(bar.findChildren<QAction*>(QRegularExpression(u"^B"_s)).size(), buttons) << c.name;
        if (c.error.isEmpty()) {
            EXPECT_TRUE(presenter.boxes.isEmpty()) << c.name;
            EXPECT_TRUE(bar.isVisible()) << c.name;
        } else {
            // A failed build shows exactly one message and leaves the bar hidden.
            ASSERT_EQ(presenter.boxes.size(), 1) << c.name;
            EXPECT_EQ(presenter.boxes[0].text, c.error) << c.name;
            EXPECT_FALSE(bar.isVisible()) << c.name;
        }
    }
}

TEST_F(InitTBar, RebuildingReplacesTheButtons)
{
    build(fixtureLibrary(), 1, 5);
    // The second build over the same bar must leave only toolbar 2's three buttons. B1 now reads
    // A, and no B1 is duplicated.
    build(fixtureLibrary(), 2, 3);
    EXPECT_EQ(layoutOf(bar), keysUpTo(3));
    EXPECT_EQ(bar.findChild<QAction*>(u"B1"_s)->text(), u"A"_s);
    EXPECT_EQ(bar.findChildren<QAction*>(u"B4"_s).size(), 0);
    EXPECT_EQ(bar.findChildren<QAction*>(u"B1"_s).size(), 1);
}

TEST_F(InitTBar, MissingLibraryLeavesTheButtonsAndStillStyles)
{
    build(fixtureLibrary(), 2, 3);
    bar.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QString missing = home.filePath(u"Glyphon.dll"_s);
    fillImages(images_, 3);
    // Flat is off and the library path does not exist. The earlier buttons must stay while the
    // style is still applied: text under the icon and no auto-raise.
    toolBars.InitTBar(missing, 1, &bar, &images_, nullptr, kFalse, kTrue, kFalse);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
    EXPECT_EQ(presenter.boxes[0].text, u"Toolbar resource file: "_s + missing + u" not found!"_s);
    EXPECT_EQ(layoutOf(bar), keysUpTo(3));
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(qobject_cast<QToolButton*>(bar.widgetForAction(bar.actions().at(0)))->autoRaise());
}

TEST_F(InitTBar, StylesFlatAndListAsAsked)
{
    struct Case {
        platform::Flag flat;
        platform::Flag list;
        bool autoRaise;
        Qt::ToolButtonStyle buttons;
        int style;
    };
    namespace Style = platform::ToolBarStyle;
    // Flat adds kFlat and kTransparent to the kNoDivider base and turns auto-raise on for each
    // button. List adds kList and puts the text beside the icon. A flat value of 1 still counts as
    // flat.
    const Case cases[] = {
        {kTrue, kFalse, true, Qt::ToolButtonTextUnderIcon, Style::kNoDivider | Style::kFlat | Style::kTransparent},
        {1, kTrue, true, Qt::ToolButtonTextBesideIcon,
         Style::kNoDivider | Style::kFlat | Style::kTransparent | Style::kList},
        {kFalse, 1, false, Qt::ToolButtonTextUnderIcon, Style::kNoDivider}, // only True itself means list
        {kFalse, kTrue, false, Qt::ToolButtonTextBesideIcon, Style::kNoDivider | Style::kList},
    };
    for (const Case& c : cases) {
        fillImages(images_, 3);
        toolBars.InitTBar(fixtureLibrary(), 2, &bar, &images_, nullptr, c.flat, kTrue, c.list);
        EXPECT_EQ(platform::toolBarStyle(bar), c.style) << c.flat << " " << c.list;
        EXPECT_EQ(bar.toolButtonStyle(), c.buttons) << c.flat << " " << c.list;
        for (QAction* action : bar.actions())
            EXPECT_EQ(qobject_cast<QToolButton*>(bar.widgetForAction(action))->autoRaise(), c.autoRaise);
    }
}

TEST_F(InitTBar, LaterStylingStartsFromTheFirstToolBarsStyle)
{
    namespace Style = platform::ToolBarStyle;
    // listBar is styled as a list and built first through the same clsToolBar object. The later
    // build on bar passes list off but still ends with kList.
    QToolBar listBar;
    platform::setToolBarStyle(listBar, Style::kList);
    fillImages(images_, 3);
    toolBars.InitTBar(fixtureLibrary(), 2, &listBar, &images_, nullptr, kFalse, kTrue, kFalse);
    build(fixtureLibrary(), 2, 3);
    EXPECT_EQ(platform::toolBarStyle(bar), Style::kList | Style::kNoDivider | Style::kFlat | Style::kTransparent);

    // A new object reads the style the toolbar has now.
    clsToolBar fresh;
    // Even with flat and list both off, bar keeps the list, flat and transparent flags it already
    // carries.
    fresh.InitTBar(fixtureLibrary(), 2, &bar, &images_, nullptr, kFalse, kTrue, kFalse);
    EXPECT_EQ(platform::toolBarStyle(bar), Style::kList | Style::kNoDivider | Style::kFlat | Style::kTransparent);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(InitTBar, BuildsTheMainToolBarFromGlyphon)
{
    // With 14 pictures the main toolbar must hold B1 to B14 in order. Separators may appear only
    // between groups, never first or last.
    build(glyphonLibrary(), 1, 14);
    EXPECT_TRUE(presenter.boxes.isEmpty());
    const QStringList layout = layoutOf(bar);
    QStringList keys = layout;
    keys.removeAll(u"-"_s);
    EXPECT_EQ(keys, keysUpTo(14));
    EXPECT_NE(layout.first(), u"-"_s);
    EXPECT_NE(layout.last(), u"-"_s);
    for (int n = 1; n <= 14; ++n) {
        const auto* button = bar.findChild<QAction*>(u"B"_s + QString::number(n));
        EXPECT_FALSE(button->text().isEmpty()) << n;
        EXPECT_FALSE(button->toolTip().isEmpty()) << n;
        // Button n runs command n: its key without the first character.
        EXPECT_EQ(button->objectName().mid(1).toInt(), n);
        EXPECT_EQ(grayOf(button), n);
    }
}

class InitCBarBand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        clsApp().LetAppPath(home.path());
        clsApp().SetAppString(210, u"errors.log"_s);
        fillImages(images, 3);
        for (QToolBar* bar : {&first, &second}) {
            // Both bars use toolbar 2 (A, B, C) with flat on and no texts. They are reparented to
            // the window before any band is added.
            toolBars.InitTBar(fixtureLibrary(), 2, bar, &images, nullptr, kTrue, kFalse, kFalse);
            bar->setParent(&window);
        }
        window.show();
    }

    static int buttonsWidth(const QToolBar& bar)
    {
        int width = 0;
        for (QAction* action : bar.actions())
            width += bar.widgetForAction(action)->sizeHint().width() * 15;
        return width;
    }

    QTemporaryDir home;
    ScriptedPresenter presenter;
    platform::ImageList images;
    QWidget window;
    platform::CoolBar coolBar{&window};
    QToolBar first;
    QToolBar second;
    clsToolBar toolBars;
};

TEST_F(InitCBarBand, PutsEachToolBarIntoItsBand)
{
    toolBars.InitCBarBand(&coolBar, &first, 1, kTrue);
    toolBars.InitCBarBand(&coolBar, &second, 2, kTrue);
    ASSERT_EQ(coolBar.bandCount(), 2);
    EXPECT_EQ(coolBar.band(1).child, &first);
    EXPECT_EQ(coolBar.band(2).child, &second);
    EXPECT_FALSE(coolBar.band(1).newRow); // a lone band stays as it was added
    EXPECT_TRUE(coolBar.band(2).newRow);
    EXPECT_EQ(first.parentWidget(), &coolBar);
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(coolBar.band(1).minWidth, buttonsWidth(first) + 60);
    // The toolbar's own minimum width must be at least the band's minWidth divided by 15.
    EXPECT_GE(first.minimumWidth(), coolBar.band(1).minWidth / 15);
    // Band 2 starts a new row, so the second toolbar sits below the first.
    EXPECT_GT(second.geometry().top(), first.geometry().top());

    // Band 1 starts the bar again.
    toolBars.InitCBarBand(&coolBar, &second, 1, kFalse);
    ASSERT_EQ(coolBar.bandCount(), 1);
    EXPECT_EQ(coolBar.band(1).child, &second);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(InitCBarBand, ABandThatWasNotAddedFailsToTheCaller)
{
    toolBars.InitCBarBand(&coolBar, &first, 1, kFalse);
    // Band 3 directly after band 1 throws RuntimeError to the caller. A second band is still
    // added, so the count is 2.
    EXPECT_THROW(toolBars.InitCBarBand(&coolBar, &second, 3, kFalse), platform::RuntimeError);
    EXPECT_EQ(coolBar.bandCount(), 2);
}

TEST_F(InitCBarBand, NoCoolBarIsReportedAndThenFails)
{
    // A null cool bar both shows one error box and throws.
    EXPECT_THROW(toolBars.InitCBarBand(nullptr, &first, 1, kFalse), platform::RuntimeError);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text, u"Error : 91 ' Object variable not set ' in Common from AddCBarBand"_s);
}

} // namespace
