/*
 * Builds the modal input form and keeps its answer in the hidden lblText. Four editors share one
 * spot so that only one is shown, and whatever that editor holds is copied into lblText. OK trims
 * that text, checks it against the shared object's BlankOk and accepts. Cancel, Esc and the
 * window's close all put the cancel marker into lblText instead. The browse buttons copy a chosen
 * path into every editor, and the multi-line editor is cut to multiMaxLength_ as text is entered.
 * Every layout number is in twips and is turned into pixels when applied.
 */
#include "dialogs/askivo/frmAskivo.h"

#include "common/clsFormProfile.h"
#include "common/clsMessage.h"
#include "common/clsObject.h"
#include "dialogs/askivo/clsAskivo.h"
#include "dialogs/askivo/modAskivo.h"
#include "dialogs/browse/modBrowse.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// All geometry below is written in twips; this turns each figure into pixels through the platform
// conversion.
int pixels(int twips) { return platform::twipsToPixels(twips); }

// Returns the same pointer after naming it, so each control can be created and named inside the
// member initializer list.
template <typename Control>
Control* named(Control* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the system buttons.
// Every control is parented to the dialog, so the dialog deletes them with itself.
frmAskivo::frmAskivo()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , lblInstruction(named(new QLabel(u"Instructions:"_s, this), u"lblInstruction"_s))
    , txtSingleText(named(new QLineEdit(this), u"txtSingleText"_s))
    , txtMultiText(named(new QPlainTextEdit(this), u"txtMultiText"_s))
    , cboText(named(new QComboBox(this), u"cboText"_s))
    , cboPellmar(named(new QComboBox(this), u"cboPellmar"_s))
    , cmdOK(named(new QPushButton(u"&OK"_s, this), u"cmdOK"_s))
    , cmdCancel(named(new QPushButton(u"&Cancel"_s, this), u"cmdCancel"_s))
    , cmdGetFile(named(new QPushButton(u"..."_s, this), u"cmdGetFile"_s))
    , cmdGetDir(named(new QPushButton(u"..."_s, this), u"cmdGetDir"_s))
    , lblText(named(new QLabel(this), u"lblText"_s))
{
    setObjectName(u"frmAskivo"_s);
    setModal(true);
    // The tests compare the form's size with exactly these two figures when neither multi-line nor
    // browse is asked for.
    setFixedSize(pixels(5295), pixels(2520));

    lblInstruction->setGeometry(pixels(120), pixels(120), pixels(5055), pixels(1095));
    lblInstruction->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInstruction->setWordWrap(true);
    txtSingleText->setGeometry(pixels(120), pixels(1380), pixels(5055), pixels(285));
    // Only sized here; it is moved to the single-line box's place after centring.
    txtMultiText->resize(pixels(5055), pixels(285));
    txtMultiText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMultiText->setTabChangesFocus(true);
    cboText->setEditable(true);
    // NoInsert keeps typed text out of the item list; the typed text still reaches lblText through
    // editTextChanged.
    cboText->setInsertPolicy(QComboBox::NoInsert);
    cboText->resize(pixels(5055), pixels(315));
    cboPellmar->resize(pixels(5055), pixels(315));
    cmdOK->setGeometry(pixels(2820), pixels(1980), pixels(1095), pixels(375));
    // Enter presses OK. The other buttons have autoDefault off, so gaining focus never makes them
    // the default.
    cmdOK->setDefault(true);
    cmdCancel->setGeometry(pixels(4080), pixels(1980), pixels(1095), pixels(375));
    cmdGetFile->resize(pixels(285), pixels(285));
    cmdGetFile->setToolTip(u"Click here to select a file"_s);
    cmdGetFile->setAutoDefault(false);
    cmdGetFile->hide();
    cmdGetDir->resize(pixels(285), pixels(285));
    cmdGetDir->setToolTip(u"Click here to select a directory"_s);
    cmdGetDir->setAutoDefault(false);
    cmdGetDir->hide();
    cmdCancel->setAutoDefault(false);
    // lblText is never shown: it only carries the current value between the editors, the buttons
    // and the caller.
    lblText->hide();

    setTabOrder(txtSingleText, txtMultiText);
    setTabOrder(txtMultiText, cboText);
    setTabOrder(cboText, cboPellmar);
    setTabOrder(cboPellmar, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // Loading: centred, the other editors on the single-line box's place, the browse buttons
    // just right of it.
    clsFormProfile().FormCentre(this);
    // Positions are relative to the dialog, so taking them after FormCentre moves the window
    // changes nothing.
    const QPoint editorPlace = txtSingleText->pos();
    txtMultiText->move(editorPlace);
    cboText->move(editorPlace);
    cboPellmar->move(editorPlace);
    // QRect::right() is the last pixel inside the box, so right()+1 is the first pixel past it. In
    // twips the box ends at 120+5055 = 5175, so the button starts near 5235. Its 285-twip width
    // then runs past the form's 5295, and the browse test expects the form to be that much wider.
    cmdGetFile->move(txtSingleText->geometry().right() + 1 + pixels(60), editorPlace.y());
    // The folder button shares the file button's place.
    cmdGetDir->move(cmdGetFile->pos());

    connect(cmdOK, &QPushButton::clicked, this, &frmAskivo::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAskivo::cmdCancel_Click);
    connect(cmdGetFile, &QPushButton::clicked, this, &frmAskivo::cmdGetFile_Click);
    connect(cmdGetDir, &QPushButton::clicked, this, &frmAskivo::cmdGetDir_Click);
    // textChanged also fires on setText, so a default put into the box by code reaches lblText as
    // well as typed text does.
    connect(txtSingleText, &QLineEdit::textChanged, lblText, &QLabel::setText);
    // The multi-line text goes through a slot so that the length limit is applied before lblText
    // is updated.
    connect(txtMultiText, &QPlainTextEdit::textChanged, this, &frmAskivo::txtMultiText_Change);
    connect(cboText, &QComboBox::editTextChanged, lblText, &QLabel::setText);
    connect(cboText, &QComboBox::textActivated, lblText, &QLabel::setText);
    // The fixed list feeds lblText only on textActivated, which a user's choice emits but
    // setCurrentIndex does not. Until the user picks an item, lblText keeps whatever value was put
    // there before.
    connect(cboPellmar, &QComboBox::textActivated, lblText, &QLabel::setText);
}

// isHidden is true only for an explicitly hidden widget, so this works before the dialog is shown,
// when isVisible would be false for all four. The first editor not hidden wins in the order
// listed. If all are hidden the single-line box is returned.
QWidget* frmAskivo::editorInUse() const
{
    for (QWidget* editor : {static_cast<QWidget*>(txtSingleText), static_cast<QWidget*>(txtMultiText),
                            static_cast<QWidget*>(cboText), static_cast<QWidget*>(cboPellmar)}) {
        if (!editor->isHidden())
            return editor;
    }
    return txtSingleText;
}

// QDialog calls reject on Esc; routing it here makes Esc give the cancel marker rather than the
// current text.
void frmAskivo::reject() { cmdCancel_Click(); }

void frmAskivo::closeEvent(QCloseEvent* event)
{
    // The close event is ignored because cmdCancel_Click ends the dialog itself through done,
    // after writing the marker.
    event->ignore();
    cmdCancel_Click();
}

void frmAskivo::cmdOK_Click()
{
    // The text is trimmed before the check, so "   " counts as empty and "  New name  " becomes
    // "New name".
    const QString value = lblText->text().trimmed();
    // This reads the library-wide object's flag, not the flag of the clsAskivo that asked.
    if (value.isEmpty() && modAskivo::shared().BlankOk() == platform::kFalse) {
        clsMessage().MsgError(u"Value cannot be left blank"_s);
        // The dialog stays open and the shown editor gets focus back for another try.
        clsObject().SetObjFocus(editorInUse());
        return;
    }
    // The trimmed text is written back because the caller reads the answer from lblText after the
    // dialog closes.
    lblText->setText(value);
    done(QDialog::Accepted);
}

void frmAskivo::cmdCancel_Click()
{
    // The marker goes into lblText before done, so the caller never sees the typed text after a
    // cancel.
    lblText->setText(modAskivo::cancelMarker());
    done(QDialog::Rejected);
}

void frmAskivo::cmdGetFile_Click()
{
    // The current value lets the browse helper choose the start folder and the file filter.
    const QString chosen = modBrowse::BrowseFileForField(this, lblText->text());
    // An empty result means the browse dialog was cancelled; the value is then left as it was.
    if (!chosen.isEmpty())
        takeBrowsed(chosen);
}

void frmAskivo::cmdGetDir_Click()
{
    const QString chosen = modBrowse::BrowseFolderForField(this, lblText->text(), u"Select Path"_s);
    if (!chosen.isEmpty())
        takeBrowsed(chosen);
}

void frmAskivo::txtMultiText_Change()
{
    QString text = txtMultiText->toPlainText();
    // setPlainText emits textChanged again and re-enters this slot with the shortened text, and
    // that second pass updates lblText; this pass therefore returns. With a limit of 14, "line
    // one\nline two and more" becomes "line one\nline ". The cursor is moved to the end because
    // setPlainText leaves it at the start.
    if (multiMaxLength_ > 0 && text.size() > multiMaxLength_) {
        text.truncate(multiMaxLength_);
        txtMultiText->setPlainText(text);
        txtMultiText->moveCursor(QTextCursor::End);
        return;
    }
    lblText->setText(text);
}

// lblText is set first. The setText calls that follow feed the same value back into lblText
// through the connections. The fixed list is left untouched.
void frmAskivo::takeBrowsed(const QString& value)
{
    lblText->setText(value);
    txtSingleText->setText(value);
    txtMultiText->setPlainText(value);
    cboText->setEditText(value);
}
