/*
 * Sets a control's text selection, focus, visibility and enabled state, treating top-level windows
 * and MDI children as forms. Visibility and the enabled state are changed only when the control's
 * own setting differs from the request, or when its form is hidden or disabled. It also holds the
 * AllowEvent flag and converts any value given to it into a Boolean.
 */
#include "common/clsObject.h"

#include "platform/ui/FormFrame.h"
#include "platform/core/RuntimeError.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

bool isForm(QWidget* widget) { return widget->isWindow() || platform::isMdiChild(widget); }

QLineEdit* lineEditOf(QWidget* ctl)
{
    // A combo box's editable part is its line edit.
    if (auto* combo = qobject_cast<QComboBox*>(ctl))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(ctl);
}

// The selection that fits the text: nLength -1 stands for the whole text's length.
std::pair<int, int> fittedSelection(int textLength, std::int16_t nStart, std::int16_t nLength)
{
    // For example, a text of length 5 with nStart 3 and nLength -1 gives start 3 and a length of 5
    // cut down to 2.
    const int start = qBound(0, static_cast<int>(nStart), textLength);
    const int length = nLength == -1 ? textLength : static_cast<int>(nLength);
    return {start, qBound(0, length, textLength - start)};
}

template <typename Edit>
void selectInDocument(Edit* edit, std::int16_t nStart, std::int16_t nLength)
{
    // characterCount includes the document's closing paragraph separator, hence the minus one.
    const auto [start, length] = fittedSelection(edit->document()->characterCount() - 1, nStart, nLength);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(start);
    // The anchor stays at start, so the selection runs forward from it.
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

bool toBoolean(const QVariant& value)
{
    // A text is compared case-insensitively with True and False and otherwise must parse as a
    // number; any other text raises a type-mismatch error.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(u"True"_s, Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"False"_s, Qt::CaseInsensitive) == 0)
            return false;
        bool isNumber = false;
        const double number = text.toDouble(&isNumber);
        if (!isNumber)
            platform::raiseError(platform::kErrTypeMismatch, u"Common"_s);
        return number != 0;
    }
    // An empty variant reads as False.
    if (!value.isValid())
        return false;
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!isNumber)
        platform::raiseError(platform::kErrTypeMismatch, u"Common"_s);
    return number != 0;
}

} // namespace

void clsObject::SelectObjText(QWidget* ctl, std::int16_t nStart, std::int16_t nLength, std::int16_t lSetFocus) const
{
    if (!ctl)
        return;
    if (platform::isSet(lSetFocus))
        SetObjFocus(ctl);
    if (QLineEdit* edit = lineEditOf(ctl)) {
        const auto [start, length] = fittedSelection(static_cast<int>(edit->text().size()), nStart, nLength);
        edit->setSelection(start, length);
    } else if (auto* text = qobject_cast<QTextEdit*>(ctl)) {
        selectInDocument(text, nStart, nLength);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(ctl)) {
        selectInDocument(plain, nStart, nLength);
    }
}

void clsObject::SetObjFocus(QWidget* Obj) const
{
    // A hidden or disabled control cannot take the focus; asking is harmless.
    if (!Obj || !Obj->isVisible() || !Obj->isEnabled())
        return;
    // A form's window is activated before it takes the focus.
    if (isForm(Obj))
        Obj->window()->activateWindow();
    Obj->setFocus();
}

void clsObject::SetObjVisible(QWidget* Obj, std::int16_t lState) const
{
    if (!Obj)
        platform::raiseError(platform::kErrObjectNotSet, u"Common"_s);
    const bool visible = lState != 0;
    if (isForm(Obj)) {
        // For a form, it is the frame around it that is shown or hidden.
        QWidget* frame = platform::formFrame(Obj);
        if (frame->isVisible() != visible)
            frame->setVisible(visible);
        return;
    }
    // A control's own setting; on a hidden form it is set whatever it reads.
    QWidget* form = platform::formOf(Obj);
    // isHidden reflects the control's own setting, so when it equals visible the setting differs
    // from the request.
    if (Obj->isHidden() == visible || (form && !platform::formFrame(form)->isVisible()))
        Obj->setVisible(visible);
}

void clsObject::SetObjEnabled(QWidget* Obj, Flag lState) const
{
    if (!Obj)
        platform::raiseError(platform::kErrObjectNotSet, u"Common"_s);
    const bool enabled = platform::isSet(lState);
    if (isForm(Obj)) {
        if (Obj->isEnabled() != enabled)
            Obj->setEnabled(enabled);
        return;
    }
    // WA_Disabled marks the control's own disabling, apart from a disabled parent, so it gives the
    // control's own setting.
    const bool ownSetting = !Obj->testAttribute(Qt::WA_Disabled);
    const QWidget* form = platform::formOf(Obj);
    // Under a disabled form the control's state is set whatever its own setting reads.
    if (ownSetting != enabled || (form && !form->isEnabled()))
        Obj->setEnabled(enabled);
}

QVariant clsObject::AllowEvent() const { return QVariant::fromValue(allowEvent_); }

// For example, " true " or 1 sets kTrue, 0 or "False" sets kFalse, and "no" raises a type-mismatch
// error.
void clsObject::setAllowEvent(QVariant value) { allowEvent_ = platform::toFlag(toBoolean(value)); }
