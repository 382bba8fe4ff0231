#include "app/shell/WindowMenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace WindowMenu {

namespace {

// Marks the entries of the list, so that the next listing replaces them.
const char* const kListEntry = "windowListEntry";
// Windows past the ninth are listed without an access key.
constexpr int kNumberedWindows = 9;

QString entryCaption(int number, const QString& caption)
{
    // A "&" of the caption is shown as it is, not taken for an access key.
    QString shown = caption;
    shown.replace(u"&"_s, u"&&"_s);
    const QString prefix = number <= kNumberedWindows ? u"&"_s : QString();
    return prefix + QString::number(number) + u' ' + shown;
}

} // namespace

void ListChildWindows(QMenu& mnuWindow, QMdiArea& area)
{
    for (QAction* entry : mnuWindow.actions()) {
        if (entry->property(kListEntry).toBool())
            delete entry;
    }
    QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::CreationOrder);
    windows.removeIf([](const QMdiSubWindow* sub) { return sub->isHidden() || !sub->widget(); });
    if (windows.isEmpty())
        return;

    mnuWindow.addSeparator()->setProperty(kListEntry, true);
    int number = 0;
    for (QMdiSubWindow* sub : windows) {
        QAction* entry = mnuWindow.addAction(entryCaption(++number, sub->widget()->windowTitle()));
        entry->setProperty(kListEntry, true);
        entry->setCheckable(true);
        entry->setChecked(sub == area.currentSubWindow());
        QObject::connect(entry, &QAction::triggered, &area, [&area, window = QPointer<QMdiSubWindow>(sub)] {
            if (!window)
                return;
            if (window->isMinimized())
                window->showNormal();
            area.setActiveSubWindow(window);
        });
    }
}

} // namespace WindowMenu
