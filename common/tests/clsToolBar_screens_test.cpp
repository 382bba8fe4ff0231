/*
 * Renders the main toolbar and a two-row cool bar built by clsToolBar, then saves pictures of them
 * for visual checks. Each test fills an image list with 14 standard style icons and builds from
 * the program's toolbar library while a ScriptedPresenter records any message boxes. The window is
 * then sized from the bar's size hint, and the screen is saved under a fixed name.
 */
#include "common/clsToolBar.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ImageList.h"
#include "platform/testing/Screens.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QApplication>
#include <QMainWindow>
#include <QStyle>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

void expectScreen(QWidget& widget, const QString& name)
{
    // Screens are saved only when the folder variable is set. Otherwise the test is skipped rather
    // than failed. An empty result from saveScreen counts as a failed save.
    if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
        GTEST_SKIP() << "no screens folder set";
    EXPECT_FALSE(platform::testing::saveScreen(widget, name).isEmpty()) << name.toStdString();
}

QString glyphonLibrary() { return QCoreApplication::applicationDirPath() + u"/../bin/Glyphon.dll"_s; }

// Stand-ins for the program's 14 toolbar pictures, one per command in command order.
void fillImages(platform::ImageList& images)
{
    const QStyle::StandardPixmap pictures[] = {
        QStyle::SP_FileIcon,          QStyle::SP_DialogCloseButton, QStyle::SP_DialogOpenButton,
        QStyle::SP_DialogSaveButton,  QStyle::SP_BrowserReload,     QStyle::SP_FileDialogContentsView,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogListView, QStyle::SP_MediaPlay,
        QStyle::SP_MediaPause,        QStyle::SP_MediaStop,         QStyle::SP_MediaSkipBackward,
        QStyle::SP_MediaSkipForward,  QStyle::SP_TitleBarCloseButton,
    };
    for (const QStyle::StandardPixmap picture : pictures)
        images.add(QApplication::style()->standardIcon(picture).pixmap(16, 16));
}

TEST(ToolBarScreens, MainToolBarFromGlyphon)
{
    platform::testing::ScriptedPresenter presenter;
    platform::ImageList images;
    fillImages(images);
    struct Look {
        const char* screen;
        platform::Flag incText;
        platform::Flag listType;
    };
    const Look looks[] = {
        {"toolbar_main_icons", kFalse, kFalse},
        {"toolbar_main_text", kTrue, kFalse},
        {"toolbar_main_list", kTrue, kTrue},
    };
    // A fresh window and toolbar for each look keeps one look's buttons and style from carrying
    // into the next.
    for (const Look& look : looks) {
        QMainWindow window;
        auto* bar = new QToolBar(&window);
        window.addToolBar(bar);
        clsToolBar().InitTBar(glyphonLibrary(), 1, bar, &images, nullptr, kTrue, look.incText, look.listType);
        // The window is sized after the build, so the saved screen fits the finished bar plus a
        // margin.
        window.resize(bar->sizeHint().width() + 20, bar->sizeHint().height() + 40);
        EXPECT_TRUE(presenter.boxes.isEmpty()) << look.screen;
        // The main toolbar is expected to hold 14 command buttons and 5 separators.
        EXPECT_EQ(bar->actions().size(), 14 + 5) << look.screen;
        expectScreen(window, QString::fromLatin1(look.screen));
    }
}

TEST(ToolBarScreens, CoolBarWithTwoRows)
{
    platform::testing::ScriptedPresenter presenter;
    platform::ImageList images;
    fillImages(images);
    QWidget window;
    auto* coolBar = new platform::CoolBar(&window);
    clsToolBar toolBars;
    // Both bars are built from toolbar 1, so the two rows differ only in how their bands are
    // placed.
    QToolBar* bars[] = {new QToolBar(&window), new QToolBar(&window)};
    for (QToolBar* bar : bars)
        toolBars.InitTBar(glyphonLibrary(), 1, bar, &images, nullptr, kTrue, kFalse, kFalse);
    toolBars.InitCBarBand(coolBar, bars[0], 1, kFalse);
    // The true flag on band 2 makes it start a new row, which gives the two-row layout.
    toolBars.InitCBarBand(coolBar, bars[1], 2, kTrue);
    coolBar->adjustSize();
    window.resize(coolBar->sizeHint() + QSize(10, 10));
    EXPECT_TRUE(presenter.boxes.isEmpty());
    expectScreen(window, u"toolbar_coolbar"_s);
}

} // namespace
