#include "platform/testing/TestForm.h"

#include "platform/ui/WindowHandle.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace platform::testing {

TestForm::TestForm(const QString& name, const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption.isEmpty() ? name : caption);
    // Forms take their window handles in the order the test makes them, as registered forms do.
    platform::windowHandle(this);
}

void TestForm::closeEvent(QCloseEvent* event)
{
    ++closeRequests;
    if (onClose && !onClose())
        event->ignore();
    else
        event->accept();
}

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace platform::testing
