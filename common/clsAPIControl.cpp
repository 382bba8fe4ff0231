/*
 * Sets the modified flag and the read-only look of Qt text widgets. A QLineEdit is reached
 * directly, and a QTextEdit or QPlainTextEdit through its document.
 */
#include "common/clsAPIControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace {

const QColor kReadOnlyBackground(0xC0, 0xC0, 0xC0);

// Null for any other widget, so SetTextBoxChanged then leaves it as it is.
QTextDocument* documentOf(QWidget* ctl)
{
    if (auto* edit = qobject_cast<QTextEdit*>(ctl))
        return edit->document();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(ctl))
        return edit->document();
    return nullptr;
}

} // namespace

void clsAPIControl::SetTextBoxChanged(QWidget* ctl, std::int16_t lState) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(ctl))
        edit->setModified(lState != 0);
    else if (QTextDocument* document = documentOf(ctl))
        document->setModified(lState != 0);
}

void clsAPIControl::SetTextBoxReadOnly(QWidget* txt, std::int16_t lState) const
{
    if (!txt)
        return;
    // Only a widget that declares a readOnly property gets it set, but the palette below changes
    // for any widget.
    if (txt->metaObject()->indexOfProperty("readOnly") >= 0)
        txt->setProperty("readOnly", lState != 0);
    QPalette palette = txt->palette();
    palette.setColor(QPalette::Base,
                     lState != 0 ? kReadOnlyBackground : QApplication::palette(txt).color(QPalette::Base));
    txt->setPalette(palette);
}
