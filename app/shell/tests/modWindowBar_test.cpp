#include "app/shell/modWindowBar.h"

#include "ShellTestSupport.h"
#include "app/shell/MDIChildForm.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/FormLifetime.h"

#include <QCloseEvent>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTabBar>
#include <QToolBar>

using namespace Qt::StringLiterals;
using platform::FormState::kMinimised;
using platform::FormState::kNormal;

namespace {

// A child window whose user may refuse to let it close.
class ChildForm : public MDIChildForm {
public:
    using MDIChildForm::MDIChildForm;
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* event) override { event->setAccepted(!refuseClose); }
};

// The program started as the user starts it, with child windows opened in its main window as
// the browser, search and playlist windows open theirs.
class WindowBarTest : public shelltest::ShellFixture {
protected:
    void start(const QString& settings = {})
    {
        makeCatalogue(1);
        if (!settings.isEmpty())
            writeSettings(settings);
        ASSERT_EQ(modMain::Main(), modMain::StartResult::kRunning);
        main = modMain::frmMDIMain;
        tabs = main->tabMDIChild;
    }

    ChildForm* open(const QString& caption)
    {
        auto* frm = new ChildForm(u"frmMP3Browser"_s, caption);
        main->mdiArea->addSubWindow(frm);
        frm->show();
        QCoreApplication::processEvents();
        modWindowBar::AddWindowTab(*frm);
        return frm;
    }

    static void close(MDIChildForm* frm)
    {
        ASSERT_TRUE(platform::unloadForm(frm));
        platform::testing::flushDeletes();
    }

    void activate(MDIChildForm* frm) const
    {
        main->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(platform::formFrame(frm)));
    }

    // A left click on the tab, as the user gives it.
    void click(int tab) const
    {
        const QPoint at = tabs->tabRect(tab).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, tabs->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, tabs->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(tabs, &press);
        QCoreApplication::sendEvent(tabs, &release);
        QCoreApplication::processEvents();
    }

    // The tabs the user sees, by number.
    QMap<int, QString> shownTabs() const
    {
        QMap<int, QString> shown;
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->isTabVisible(tab))
                shown.insert(tab, tabs->tabText(tab));
        return shown;
    }

    static int state(MDIChildForm* frm) { return platform::formWindowState(frm); }
    static void minimise(MDIChildForm* frm) { platform::setFormWindowState(frm, kMinimised); }
    MDIChildForm* activeWindow() const
    {
        QMdiSubWindow* active = main->mdiArea->activeSubWindow();
        return active ? qobject_cast<MDIChildForm*>(active->widget()) : nullptr;
    }

    frmMDIMain* main = nullptr;
    QTabBar* tabs = nullptr;
};

// Each window gets the next number for the whole run; a closed window leaves its tab hidden, and
// a new caption reaches the window's tab.
TEST_F(WindowBarTest, TabsFollowTheWindowsOpenedClosedAndRenamed)
{
    start();
    EXPECT_TRUE(tabs->isHidden());
    MDIChildForm* first = open(u"Browser"_s);
    MDIChildForm* second = open(u"MP3 Search"_s);
    MDIChildForm* third = open(u"PlayList"_s);
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_EQ(first->nMDITabNo, 1);
    EXPECT_EQ(second->nMDITabNo, 2);
    EXPECT_EQ(third->property("nMDITabNo").toInt(), 3);
    EXPECT_EQ(tabs->currentIndex(), 3);

    close(second);
    EXPECT_EQ(shownTabs(), (QMap<int, QString>{{1, u"Browser"_s}, {3, u"PlayList"_s}}));
    EXPECT_EQ(tabs->count(), 4);

    first->SetCaptionDetail(u"Band A"_s);
    third->SetCaptionDetail(u"Party.m3u"_s);
    third->SetCaptionDetail(u"/music/Party.m3u"_s);
    ChildForm* fourth = open(u"Browser"_s);
    EXPECT_EQ(fourth->nMDITabNo, 4);
    EXPECT_EQ(shownTabs(), (QMap<int, QString>{{1, u"Browser :- Band A"_s},
                                               {3, u"PlayList :- /music/Party.m3u"_s},
                                               {4, u"Browser"_s}}));

    // A refused close keeps the window, and its tab.
    fourth->refuseClose = true;
    EXPECT_FALSE(platform::unloadForm(fourth));
    EXPECT_TRUE(tabs->isTabVisible(4));
    fourth->refuseClose = false;
    close(fourth);
    EXPECT_FALSE(tabs->isTabVisible(4));
    EXPECT_TRUE(tabs->isVisible());
}

// Once every child window has closed, the bar shows what it showed before the first one opened:
// nothing of the closed windows' tabs, nor of the first, hidden tab. A window opened afterwards
// brings the tabs back.
TEST_F(WindowBarTest, TheBarIsEmptyAgainOnceEveryWindowHasClosed)
{
    start();
    main->show();
    QCoreApplication::processEvents();
    const QImage empty = main->tlbWindowBar->grab().toImage();
    MDIChildForm* first = open(u"Browser :- Band A"_s);
    MDIChildForm* second = open(u"MP3 Search :- rock"_s);
    close(second);
    close(first);
    // The main window lays its bars out again in its own time.
    EXPECT_TRUE(shelltest::eventually([&] { return main->tlbWindowBar->grab().toImage() == empty; }));

    open(u"PlayList"_s);
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_EQ(shownTabs(), (QMap<int, QString>{{3, u"PlayList"_s}}));
}

// With the window bar off, no window gets a tab and nothing the windows do reaches the bar.
TEST_F(WindowBarTest, AHiddenWindowBarGivesNoTabs)
{
    start(u"[Options]\r\nWindowBar=0\r\n"_s);
    MDIChildForm* first = open(u"Browser"_s);
    MDIChildForm* second = open(u"PlayList"_s);
    activate(first);
    first->SetCaptionDetail(u"Band A"_s);
    close(second);
    EXPECT_EQ(first->nMDITabNo, 0);
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), u"Tab 0"_s);
    EXPECT_TRUE(tabs->isHidden());
    EXPECT_EQ(first->windowTitle(), u"Browser :- Band A"_s);
}

// Activating a window selects its tab; a tab the program selects restores no window.
TEST_F(WindowBarTest, ActivatingAWindowSelectsItsTabWithoutRestoringIt)
{
    start();
    MDIChildForm* first = open(u"Browser"_s);
    MDIChildForm* second = open(u"PlayList"_s);
    minimise(first);
    activate(first);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(state(first), kMinimised);

    activate(second);
    EXPECT_EQ(tabs->currentIndex(), 2);
    int changes = 0;
    QObject::connect(tabs, &QTabBar::currentChanged, [&changes] { ++changes; });
    activate(second);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(platform::isSet(modWindowBar::IsWindowBarBusy()));
}

// A tab restores the window it was made for, whatever the windows' captions: two windows may
// show one caption, and a caption may change without its tab.
TEST_F(WindowBarTest, ATabRestoresTheWindowItWasMadeFor)
{
    start();
    MDIChildForm* first = open(u"Browser :- Band A"_s);
    MDIChildForm* second = open(u"Browser :- Band A"_s);
    MDIChildForm* third = open(u"PlayList"_s);
    minimise(first);
    minimise(second);
    click(2);
    EXPECT_EQ(state(second), kNormal);
    EXPECT_EQ(activeWindow(), second);
    EXPECT_EQ(state(first), kMinimised);
    EXPECT_EQ(tabs->currentIndex(), 2);

    third->setWindowTitle(u"PlayList :- Party.m3u"_s);
    minimise(third);
    click(3);
    EXPECT_EQ(state(third), kNormal);
    EXPECT_EQ(activeWindow(), third);

    // The current tab's window, minimised while its tab stayed current.
    minimise(third);
    ASSERT_EQ(tabs->currentIndex(), 3);
    click(3);
    EXPECT_EQ(state(third), kNormal);
    EXPECT_EQ(state(first), kMinimised);
}

// A closed window's tab does nothing, and no tab the program moves by itself while windows open
// and close restores another window.
TEST_F(WindowBarTest, TheProgramsOwnTabChangesRestoreNoWindow)
{
    start();
    MDIChildForm* first = open(u"Browser"_s);
    minimise(first);
    MDIChildForm* second = open(u"Browser"_s);
    EXPECT_EQ(state(first), kMinimised);
    EXPECT_EQ(tabs->currentIndex(), 2);

    // Closed as the sub-window's close button closes it: the window waits for its deletion.
    ASSERT_TRUE(platform::formFrame(second)->close());
    EXPECT_EQ(state(first), kMinimised);
    EXPECT_FALSE(tabs->isTabVisible(2));

    // The closed window's tab chosen once more, as the keys of the bar can, before and after
    // the window is deleted.
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted);
        if (deleted)
            platform::testing::flushDeletes();
        tabs->setCurrentIndex(2);
        EXPECT_EQ(state(first), kMinimised);
        // Whereas the open window's tab, chosen the same way, restores it.
        tabs->setCurrentIndex(1);
        EXPECT_EQ(state(first), kNormal);
        minimise(first);
    }
}

} // namespace
