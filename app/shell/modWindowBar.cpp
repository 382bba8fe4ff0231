#include "app/shell/modWindowBar.h"

#include "app/shell/MDIChildForm.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "platform/core/Limits.h"

#include <QPointer>
#include <QTabBar>
#include <QToolBar>

namespace modWindowBar {

namespace {

platform::Flag lWindowBarBusy = platform::kFalse;

// Marks the program's own tab changes for as long as it lives, also when one fails. Adding or
// hiding a tab may move the selection as much as selecting one does, and none of that is a click.
class BusySection {
public:
    BusySection() { lWindowBarBusy = platform::kTrue; }
    ~BusySection() { lWindowBarBusy = platform::kFalse; }
    BusySection(const BusySection&) = delete;
    BusySection& operator=(const BusySection&) = delete;
};

// The tabs while the window bar is shown; nullptr otherwise. The bar's own setting counts, not
// whether the main window is on the screen at the moment.
QTabBar* shownTabs()
{
    const ::frmMDIMain* main = modMain::frmMDIMain;
    if (!main || main->tlbWindowBar->isHidden())
        return nullptr;
    return main->tabMDIChild;
}

bool hasVisibleTab(const QTabBar& tabs)
{
    for (int tab = 0; tab < tabs.count(); ++tab)
        if (tabs.isTabVisible(tab))
            return true;
    return false;
}

} // namespace

void AddWindowTab(MDIChildForm& frm)
{
    try {
        QTabBar* tabs = shownTabs();
        if (!tabs)
            return;
        const BusySection busy;
        tabs->setTabVisible(0, false);
        const std::int16_t tab = platform::checkedInt16(tabs->count());
        tabs->addTab(frm.windowTitle());
        // Captions need not differ, and may change without the tab: the tab keeps its window.
        tabs->setTabData(tab, QVariant::fromValue(QPointer<QWidget>(&frm)));
        frm.nMDITabNo = tab;
        tabs->setCurrentIndex(tab);
        tabs->show();
    } catch (...) {
    }
}

void RemoveWindowTab(std::int16_t nTab)
{
    if (QTabBar* tabs = shownTabs()) {
        const BusySection busy;
        tabs->setTabVisible(nTab, false);
        // A tab bar whose every tab is hidden still draws part of one: with no window left, the
        // bar is left empty until the next window brings its tab.
        if (!hasVisibleTab(*tabs))
            tabs->hide();
    }
}

void SelectWindowTab(std::int16_t nTab)
{
    QTabBar* tabs = shownTabs();
    if (!tabs)
        return;
    const BusySection busy;
    if (tabs->currentIndex() != nTab)
        tabs->setCurrentIndex(nTab);
}

void SetWindowTabCaption(const QWidget& frm, std::int16_t nTab)
{
    if (QTabBar* tabs = shownTabs())
        tabs->setTabText(nTab, frm.windowTitle());
}

platform::Flag IsWindowBarBusy() { return lWindowBarBusy; }

QWidget* WindowOfTab(int nTab)
{
    const QTabBar* tabs = shownTabs();
    if (!tabs || !tabs->isTabVisible(nTab))
        return nullptr;
    return tabs->tabData(nTab).value<QPointer<QWidget>>();
}

} // namespace modWindowBar
