#include "app/shell/MDIChildForm.h"

#include "app/shell/modWindowBar.h"
#include "common/clsString.h"

#include <QEvent>
#include <QMdiSubWindow>

MDIChildForm::MDIChildForm(const QString& name, const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
}

QString MDIChildForm::CaptionBase(const QString& cCaption)
{
    return clsString().TextItem(cCaption, kCaptionSeparator, 1);
}

void MDIChildForm::SetCaptionDetail(const QString& cDetail)
{
    setWindowTitle(CaptionBase(windowTitle()) + kCaptionSeparator + cDetail);
    modWindowBar::SetWindowTabCaption(*this, nMDITabNo);
}

bool MDIChildForm::event(QEvent* event)
{
    // The sub-window around the form is the one that the main window's area activates.
    if (event->type() == QEvent::ParentChange) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            connect(frame, &QMdiSubWindow::aboutToActivate, this, &MDIChildForm::Form_Activate, Qt::UniqueConnection);
    }
    const bool handled = QWidget::event(event);
    // A refused close keeps the window, and so its tab.
    if (event->type() == QEvent::Close && event->isAccepted())
        modWindowBar::RemoveWindowTab(nMDITabNo);
    return handled;
}

void MDIChildForm::Form_Activate() { modWindowBar::SelectWindowTab(nMDITabNo); }
