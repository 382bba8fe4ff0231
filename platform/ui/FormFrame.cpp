/*
 * Treats a form the same whether it is a top-level window or the widget inside an MDI sub-window.
 * formFrame picks the widget that carries the window's place, size and state, and the geometry,
 * state, sizing and raising helpers act on that frame. The rest find a control's form, a main
 * window's MDI area and active child, and a form's controls, all of them or by name.
 */
#include "platform/ui/FormFrame.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace platform {

namespace {

QMdiSubWindow* subWindowOf(const QWidget* form)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(form ? form->parentWidget() : nullptr);
    // Only the sub-window's own content widget counts; another widget parented to a sub-window is
    // no MDI child.
    return sub && sub->widget() == form ? sub : nullptr;
}

void collectControls(QWidget* parent, QList<QWidget*>& controls)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Other windows and sub-windows are skipped with all they hold, so the walk stays within
        // this form.
        if (!widget || widget->isWindow() || qobject_cast<QMdiSubWindow*>(widget))
            continue;
        controls.append(widget);
        collectControls(widget, controls);
    }
}

} // namespace

QWidget* formFrame(QWidget* form)
{
    if (QMdiSubWindow* sub = subWindowOf(form))
        return sub;
    return form;
}

bool isMdiChild(const QWidget* form) { return subWindowOf(form) != nullptr; }

QMdiArea* mdiAreaOf(QWidget* form)
{
    auto* main = qobject_cast<QMainWindow*>(form);
    // Only a QMainWindow whose central widget is a QMdiArea has an area; any other form gives
    // null.
    return main ? qobject_cast<QMdiArea*>(main->centralWidget()) : nullptr;
}

QWidget* activeMdiChild(QWidget* mdiForm)
{
    const QMdiArea* area = mdiAreaOf(mdiForm);
    const QMdiSubWindow* sub = area ? area->currentSubWindow() : nullptr;
    return sub ? sub->widget() : nullptr;
}

QWidget* formOf(QWidget* control)
{
    // Starts at the control itself, so a form passed in is its own form.
    for (QWidget* widget = control; widget; widget = widget->parentWidget())
        if (widget->isWindow() || isMdiChild(widget))
            return widget;
    return nullptr;
}

QRect formGeometry(QWidget* form)
{
    QWidget* frame = formFrame(form);
    // A sub-window never shown has only the size its area gave it for a start: it is to hold
    // the form as the form is, so that a place restored before the first showing keeps the
    // form's size.
    if (frame != form && !frame->testAttribute(Qt::WA_WState_ExplicitShowHide))
        return QRect(frame->pos(), form->size().grownBy(frame->contentsMargins()));
    return QRect(frame->pos(), frame->size());
}

void setFormGeometry(QWidget* form, const QRect& geometry)
{
    QWidget* frame = formFrame(form);
    frame->move(geometry.topLeft());
    frame->resize(geometry.size());
}

int formWindowState(QWidget* form)
{
    const Qt::WindowStates states = formFrame(form)->windowState();
    if (states & Qt::WindowMinimized)
        return FormState::kMinimised;
    if (states & Qt::WindowMaximized)
        return FormState::kMaximised;
    return FormState::kNormal;
}

void setFormWindowState(QWidget* form, int state)
{
    QWidget* frame = formFrame(form);
    // Only the minimised and maximised flags are replaced; any other state value gives a normal
    // window.
    Qt::WindowStates states = frame->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == FormState::kMinimised)
        states |= Qt::WindowMinimized;
    else if (state == FormState::kMaximised)
        states |= Qt::WindowMaximized;
    frame->setWindowState(states);
}

bool isSizableForm(QWidget* form)
{
    const QWidget* frame = formFrame(form);
    // Sizable only when neither the form nor its frame is fixed at one size and the frame lacks
    // the fixed-size dialog hint.
    return form->minimumSize() != form->maximumSize() && frame->minimumSize() != frame->maximumSize()
           && !frame->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
}

void bringFormToFront(QWidget* form)
{
    QWidget* frame = formFrame(form);
    frame->raise();
    // An MDI child is also made the area's active sub-window, beyond being raised.
    if (QMdiSubWindow* sub = subWindowOf(form)) {
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    }
}

QList<QWidget*> formControls(QWidget* form)
{
    QList<QWidget*> controls;
    if (form)
        collectControls(form, controls);
    return controls;
}

QList<QWidget*> formControlsNamed(QWidget* form, const QString& name)
{
    QList<QWidget*> named = formControls(form);
    // Names match without regard to case, and the order stays that of the walk, with each parent
    // before its children.
    named.removeIf([&name](const QWidget* control) {
        return control->objectName().compare(name, Qt::CaseInsensitive) != 0;
    });
    return named;
}

QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, an invalid, empty size comes back.
    return screen ? screen->geometry().size() : QSize();
}

} // namespace platform
