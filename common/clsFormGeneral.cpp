/*
 * Works on the application's top-level forms, passed in as a forms collection: finding them by
 * caption, counting, showing or hiding, restoring and closing them, and keeping a form's position
 * on the screen or inside an MDI client area. Sizes are taken in pixels and compared in twips.
 * Loops that may unload forms walk the collection from the end, since each unload removes an entry
 * and shifts the ones after it. Most methods swallow errors and return 0 or false; the few without
 * a try block let a null form raise to the caller.
 */
#include "common/clsFormGeneral.h"

#include "common/clsMessage.h"
#include "common/clsObject.h"
#include "platform/core/CurrentError.h"
#include "platform/core/EventLoop.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/FormLifetime.h"
#include "platform/ui/FormsCollection.h"
#include "platform/core/Limits.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowHandle.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Margins and home position in twips, used by CorrectMDIChildPosition.
constexpr std::int32_t kMdiRightMargin = 500;
constexpr std::int32_t kMdiBottomMargin = 1000;
constexpr std::int32_t kMdiChildHome = 100;

// Raises object-not-set for a null form, so that the callers' catch blocks deal with it in one
// place.
QWidget* required(QWidget* form)
{
    if (!form)
        platform::raiseError(platform::kErrObjectNotSet, u"Common"_s);
    return form;
}

QWidget* formAt(const platform::FormsCollection& forms, int index) { return required(forms.Item(index)); }

// A form that owns an MDI area is treated as the MDI main form.
bool isMdiMain(QWidget* form) { return platform::mdiAreaOf(form) != nullptr; }

bool captionContains(const QWidget* form, const QString& cCaption)
{
    return form->windowTitle().contains(cCaption, Qt::CaseInsensitive);
}

// Exact (letter case included) unless a partial match will do; either way the caption holds the text.
bool captionMatches(const QWidget* form, const QString& cCaption, platform::Flag lPartialMatchOK)
{
    // Example: for a form captioned "Orders", the text "orders" passes the case-insensitive
    // contains test but fails the equality test, so it matches only when partial matches are
    // allowed.
    return captionContains(form, cCaption) && (form->windowTitle() == cCaption || platform::isSet(lPartialMatchOK));
}

} // namespace

// Any error, a null form included, is silently ignored.
void clsFormGeneral::CloseMDIForm(QWidget* frmMDI) const
{
    try {
        platform::unloadForm(required(frmMDI));
    } catch (...) {
    }
}

void clsFormGeneral::CloseMDIActiveForm(QWidget* frmMDI) const
{
    try {
        // With no active child, required raises, and the error is swallowed.
        platform::unloadForm(required(platform::activeMdiChild(required(frmMDI))));
    } catch (...) {
    }
}

void clsFormGeneral::SetFormNormal(QWidget* frm) const
{
    // There is no try block here, so a null form raises to the caller.
    required(frm);
    if (platform::formWindowState(frm) == platform::FormState::kMinimised) {
        platform::setFormWindowState(frm, platform::FormState::kNormal);
        // Yields so the state change is processed before the form is brought to the front.
        platform::yieldToEventLoop();
    }
    platform::bringFormToFront(frm);
}

void clsFormGeneral::SetFormCaption(QWidget* frm, const QString& cCaption) const
{
    try {
        required(frm)->setWindowTitle(cCaption);
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), u"Common"_s);
        clsMessage().MsgSysError(u"SetFormCaption"_s);
    }
}

void clsFormGeneral::SetFormsVisible(const Forms& colForms, const QString& cCaption, std::int16_t lVisible) const
{
    try {
        for (int index = colForms.Count() - 1; index >= 0; --index) {
            QWidget* form = formAt(colForms, index);
            // The MDI main form is never touched. The caption test ignores case, and an empty
            // caption matches every other form, since every string contains the empty string.
            if (isMdiMain(form) || !captionContains(form, cCaption))
                continue;
            clsObject().SetObjVisible(form, lVisible);
            platform::yieldToEventLoop();
        }
    } catch (...) {
    }
}

std::int16_t clsFormGeneral::FormsCount(const Forms& colForms, std::int16_t lIncMDI, std::int16_t lIncHidden,
                                        QWidget* frmExcept) const
{
    try {
        std::int16_t count = 0;
        for (int index = 0; index < colForms.Count(); ++index) {
            QWidget* form = formAt(colForms, index);
            // With all flags set, a form is counted unless it is frmExcept; a null frmExcept
            // excludes nothing, because required never lets a null form through. Passing the
            // 16-bit limit raises, which is caught and gives 0.
            if (isMdiMain(form) && lIncMDI == 0)
                continue;
            if (!platform::formFrame(form)->isVisible() && lIncHidden == 0)
                continue;
            if (form == frmExcept)
                continue;
            count = platform::checkedInt16(count + 1);
        }
        return count;
    } catch (...) {
        return 0;
    }
}

std::int16_t clsFormGeneral::CloseFormsByCaption(const Forms& colForms, const QString& cCaption) const
{
    try {
        bool failed = false;
        for (int index = colForms.Count() - 1; index >= 0; --index) {
            QWidget* form = formAt(colForms, index);
            if (isMdiMain(form) || !captionContains(form, cCaption))
                continue;
            // Unloading removes a form from the collection, so a count that has not dropped means
            // the form stayed open.
            const int before = colForms.Count();
            platform::unloadForm(form);
            platform::yieldToEventLoop();
            // The form's unload handler refused to go.
            if (!failed && colForms.Count() >= before)
                failed = true;
        }
        // True only when every matching form closed; any raised error gives 0 instead.
        return failed ? platform::kFalse : platform::kTrue;
    } catch (...) {
        return 0;
    }
}

platform::Flag clsFormGeneral::FormHasCapture(QWidget* frm, std::int32_t nHWndCapture) const
{
    // Compares each control's window handle with the handle that holds the capture.
    for (QWidget* control : platform::formControls(frm))
        if (platform::windowHandle(control) == nHWndCapture)
            return platform::kTrue;
    return platform::kFalse;
}

void clsFormGeneral::CorrectScreenPosition(QWidget* frm, std::int32_t& nX, std::int32_t& nY) const
{
    try {
        const QRect place = platform::formGeometry(required(frm));
        const QSize screen = platform::screenSize();
        const std::int32_t height = platform::pixelsToTwips(place.height());
        const std::int32_t width = platform::pixelsToTwips(place.width());
        const std::int32_t screenHeight = platform::pixelsToTwips(screen.height());
        const std::int32_t screenWidth = platform::pixelsToTwips(screen.width());
        // nX and nY are twips and are changed in place; the form itself is not moved. Each is
        // pushed to at least one pixel from the top-left, then pulled in so that the form ends one
        // pixel short of the screen edge. Example: width 3000 on a 20000-wide screen turns nX
        // 18000 into 17000 minus one pixel.
        if (nY < 1)
            nY = platform::kTwipsPerPixel;
        // The sum is formed in 64 bits so that a large nY cannot overflow before the comparison.
        if (static_cast<std::int64_t>(nY) + height >= screenHeight)
            nY = screenHeight - height - platform::kTwipsPerPixel;
        if (nX < 1)
            nX = platform::kTwipsPerPixel;
        if (static_cast<std::int64_t>(nX) + width >= screenWidth)
            nX = screenWidth - width - platform::kTwipsPerPixel;
    } catch (...) {
    }
}

void clsFormGeneral::CorrectMDIChildPosition(QWidget* MDI, QWidget* frm, std::int32_t nXOffset,
                                             std::int32_t nYOffset) const
{
    // A form without an MDI area raises, and nothing here catches it.
    QMdiArea* area = platform::mdiAreaOf(required(MDI));
    if (!area)
        platform::raiseError(platform::kErrObjectNotSet, u"Common"_s);
    const QSize client = area->viewport()->size();
    const QRect place = platform::formGeometry(required(frm));
    const std::int64_t clientWidth = platform::pixelsToTwips(client.width());
    const std::int64_t clientHeight = platform::pixelsToTwips(client.height());
    // Only a form placed too far right or too far down is moved; a negative position is left
    // alone. It goes to 100 twips from the top-left and keeps its size.
    if (platform::pixelsToTwips(place.left()) > clientWidth - nXOffset - kMdiRightMargin
        || platform::pixelsToTwips(place.top()) > clientHeight - nYOffset - kMdiBottomMargin) {
        const int home = platform::twipsToPixels(kMdiChildHome);
        platform::setFormGeometry(frm, QRect(QPoint(home, home), place.size()));
    }
}

std::int16_t clsFormGeneral::CountFormInst(const Forms& colForms, const QString& cCaption, Flag lPartialMatchOK) const
{
    try {
        std::int16_t count = 0;
        // The MDI main form and hidden forms are counted too.
        for (int index = 0; index < colForms.Count(); ++index)
            if (captionMatches(formAt(colForms, index), cCaption, lPartialMatchOK))
                count = platform::checkedInt16(count + 1);
        return count;
    } catch (...) {
        return 0;
    }
}

void clsFormGeneral::CloseAllForms(const Forms& colForms, Flag bIncludeMDI, Flag bMDIChildrenOnly) const
{
    try {
        for (int index = colForms.Count() - 1; index >= 0; --index) {
            QWidget* form = formAt(colForms, index);
            // Example: with bIncludeMDI off and bMDIChildrenOnly on, only MDI children are
            // unloaded. With bMDIChildrenOnly off, every form except possibly the MDI main form is
            // unloaded.
            const bool unload = isMdiMain(form) ? platform::isSet(bIncludeMDI)
                                                : !platform::isSet(bMDIChildrenOnly) || platform::isMdiChild(form);
            if (unload)
                platform::unloadForm(form);
        }
    } catch (...) {
    }
}

platform::Flag clsFormGeneral::SetFormNormalByCaption(const Forms& colForms, const QString& cCaption,
                                                      Flag lPartialMatchOK) const
{
    try {
        for (int index = 0; index < colForms.Count(); ++index) {
            QWidget* form = formAt(colForms, index);
            // Only the first matching form is restored. An error, including one raised by
            // SetFormNormal, is caught and gives false.
            if (captionMatches(form, cCaption, lPartialMatchOK)) {
                SetFormNormal(form);
                return platform::kTrue;
            }
        }
    } catch (...) {
    }
    return platform::kFalse;
}

QVariant clsFormGeneral::CountControlInst(QWidget* frm, const QString& cControlName) const
{
    std::int16_t count = 0;
    // Control names are compared ignoring case. A null frm raises to the caller, and the count is
    // returned as a 16-bit integer inside the variant.
    for (const QWidget* control : platform::formControls(required(frm)))
        if (control->objectName().compare(cControlName, Qt::CaseInsensitive) == 0)
            count = platform::checkedInt16(count + 1);
    return QVariant::fromValue(count);
}
