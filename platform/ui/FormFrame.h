#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>

class QMdiArea;

namespace platform {

// Window states as the form interfaces number them.
namespace FormState {
inline constexpr int kNormal = 0;
inline constexpr int kMinimised = 1;
inline constexpr int kMaximised = 2;
} // namespace FormState

// A form is a window, or a widget shown inside an MDI sub-window. These helpers act on the
// frame the user sees: the sub-window around an MDI child, the window itself otherwise.
QWidget* formFrame(QWidget* form);
bool isMdiChild(const QWidget* form);
// The client area of an MDI main window: a main window whose central widget is an MDI area.
QMdiArea* mdiAreaOf(QWidget* form);
// The active child window of an MDI main window: its area's current child, which stays the
// active one while the program is in the background; nullptr when there is none.
QWidget* activeMdiChild(QWidget* mdiForm);
// The form a control sits on (the control itself when it is a form).
QWidget* formOf(QWidget* control);

// Place and size in pixels: on the screen for a window, in the MDI client area for a child. The
// place is that of the frame; the size of a window leaves out the frame the window system draws
// around it, which it may only tell once the window is shown: counting it in would make a size
// saved after showing grow by the frame each time it is restored before showing. An MDI child's
// size is that of its sub-window, frame and all.
QRect formGeometry(QWidget* form);
void setFormGeometry(QWidget* form, const QRect& geometry);

int formWindowState(QWidget* form);
void setFormWindowState(QWidget* form, int state);

// A sizable form may be resized by the user; a form with a fixed size may not.
bool isSizableForm(QWidget* form);

void bringFormToFront(QWidget* form);

// The controls of a form in creation order, depth first: its descendants that are neither
// windows nor parts of another form inside it.
QList<QWidget*> formControls(QWidget* form);
// Those of one name, letter case ignored as in every name: one control, or the elements of a
// control array.
QList<QWidget*> formControlsNamed(QWidget* form, const QString& name);

// The size of the screen forms are placed on, in pixels.
QSize screenSize();

} // namespace platform
