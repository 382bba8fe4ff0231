#include "app/shell/MainMenuTree.h"

#include "CommandTestSupport.h"
#include "app/shell/ContextMenus.h"
#include "platform/testing/Screens.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FolderTreeControl.h"

#include <QImage>
#include <QMenuBar>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using platform::ListViewControl;

namespace {

class MainMenuScreens : public commandtest::CommandFixture {
protected:
    // The program as start-up leaves it, with a browser in folder mode whose second row is
    // selected, the root folder selected in its folder tree.
    void startWithBrowser()
    {
        startProgram();
        modMain::frmMDIMain->resize(1000, 640);
        platform::testing::TestForm* form = makeChild(u"frmMP3Browser"_s, u"Browser :- /"_s);
        for (int index = 0; index < 3; ++index) {
            auto* method = new QRadioButton(form);
            method->setObjectName(u"optMethod"_s);
            platform::setControlArrayIndex(method, index);
            method->setChecked(index == 1);
            method->hide();
        }
        auto* folders = new platform::FolderTreeControl(form);
        folders->setObjectName(u"tvwDirBrowser"_s);
        folders->hide();
        folders->setSelectedFolder(u"/"_s);
        ListViewControl* lvw = trackList(form, u"lvwMP3Files"_s, 1);
        fill(lvw, {u"03:12"_s, u"04:40"_s, u"02:58"_s});
        showChild(form);
        form->parentWidget()->resize(900, 300);
        focus(lvw);
        setCurrentRow(lvw, 2);
    }

    // Shows the menu where it opens and saves the main window with it.
    static QString saveWithMenu(QMenu& menu, const QPoint& at, const QString& name)
    {
        menu.popup(at);
        QCoreApplication::processEvents();
        const QString saved = platform::testing::saveScreen(*modMain::frmMDIMain, {&menu}, name);
        menu.hide();
        QCoreApplication::processEvents();
        return saved;
    }

    static void expectSaved(const QString& saved)
    {
        if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
            GTEST_SKIP() << "no screens folder set";
        EXPECT_FALSE(QImage(saved).isNull());
    }
};

// Each menu of the menu bar open below its title, over the main toolbar with its texts.
TEST_F(MainMenuScreens, EachMenuOfTheMainWindowOpen)
{
    startWithBrowser();
    frmMDIMain* main = modMain::frmMDIMain;
    QStringList saved;
    for (QAction* title : main->menuBar()->actions()) {
        if (!title->isVisible())
            continue;
        const QRect place = main->menuBar()->actionGeometry(title);
        const QPoint below = main->menuBar()->mapToGlobal(place.bottomLeft());
        saved.append(saveWithMenu(*title->menu(), below, u"main_window_menu_"_s + title->objectName().mid(3)));
    }
    EXPECT_EQ(saved.size(), 8);
    for (const QString& file : saved)
        expectSaved(file);
}

// The track list's and the tree's context menus, their entries set for a browser in folder mode
// with the root folder and a track selected.
TEST_F(MainMenuScreens, TheContextMenus)
{
    startWithBrowser();
    frmMDIMain* main = modMain::frmMDIMain;
    const QPoint over = main->mdiArea->mapToGlobal(QPoint(180, 90));
    modGeneral::ShowListViewPopupMenu(platform::kFalse);
    const QString action = saveWithMenu(*main->mnuAction, over, u"context_menu_track_list"_s);
    modGeneral::ShowTreeViewPopupMenu(platform::kFalse);
    const QString browse = saveWithMenu(*main->mnuTreeView, over, u"context_menu_browser_tree"_s);
    expectSaved(action);
    expectSaved(browse);
}

} // namespace
