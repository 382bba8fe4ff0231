/*
 * Shows the Askivo input dialog and returns what the user entered. ShowAskivo fills exactly one of
 * four editors: an editable or fixed combo when a list is given, otherwise a single- or multi-line
 * text box. It resizes the form for file and folder buttons or multi-line entry, runs the form
 * modally, and reads the answer back from lblText. It also records the answer, and IsInputValid
 * later judges that recorded value against the cancel marker and the shared blank-allowed flag.
 * ShowINIAskivo wraps this around one settings key, proposing its stored value and writing back
 * the answer unless the dialog was cancelled.
 */
#include "dialogs/askivo/clsAskivo.h"

#include "common/SeparatedList.h"
#include "common/clsListBox.h"
#include "common/clsObject.h"
#include "common/clsProfile.h"
#include "dialogs/askivo/frmAskivo.h"
#include "dialogs/askivo/modAskivo.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Longest answer ShowINIAskivo accepts for a settings value.
constexpr std::int16_t kIniMaxLength = 200;
constexpr int kMultiLineExtra = 600; // twips

int pixels(int twips) { return platform::twipsToPixels(twips); }

void fillChoices(frmAskivo& frm, QComboBox* choices, const QString& cDefault, const QString& cList)
{
    // The list is split on "|"; cDefault then becomes the editable text or the selected list item.
    choices->addItems(separatedItems(cList, u"|"_s, u"Askivo"_s));
    if (choices == frm.cboText) {
        frm.cboText->setEditText(cDefault);
        clsObject().SelectObjText(frm.cboText, 0, -1, platform::kTrue);
    } else {
        clsListBox().SetListItem(frm.cboPellmar, cDefault, platform::kTrue, -1, platform::kFalse, platform::kTrue);
    }
}

void fillTextBoxes(frmAskivo& frm, std::int16_t nMaxLength, const QString& cDefault, const QString& cPassChar)
{
    if (!cPassChar.isEmpty()) {
        frm.txtSingleText->setEchoMode(QLineEdit::Password);
        // The stylesheet takes the character's code point, so only the first character of
        // cPassChar is used.
        frm.txtSingleText->setStyleSheet(
            u"QLineEdit { lineedit-password-character: %1; }"_s.arg(static_cast<int>(cPassChar.at(0).unicode())));
    }
    // A length of 0 sets no limit, as Qt's own default does.
    if (nMaxLength > 0)
        frm.txtSingleText->setMaxLength(nMaxLength);
    // The multi-line box gets the same limit, with 0 for none.
    frm.setMultiTextMaxLength(nMaxLength > 0 ? nMaxLength : 0);
    frm.txtSingleText->setText(cDefault);
    frm.txtMultiText->setPlainText(cDefault);
    const clsObject objects;
    objects.SelectObjText(frm.txtSingleText, 0, -1, platform::kTrue);
    objects.SelectObjText(frm.txtMultiText, 0, -1, platform::kTrue);
}

void showOneEditor(frmAskivo& frm, bool hasList, bool editCombo, bool multiLine)
{
    // A list decides between the two combos; without one, multiLine decides between the text
    // boxes.
    QWidget* inUse = hasList ? (editCombo ? static_cast<QWidget*>(frm.cboText) : frm.cboPellmar)
                             : (multiLine ? static_cast<QWidget*>(frm.txtMultiText) : frm.txtSingleText);
    for (QWidget* editor : {static_cast<QWidget*>(frm.txtSingleText), static_cast<QWidget*>(frm.txtMultiText),
                            static_cast<QWidget*>(frm.cboText), static_cast<QWidget*>(frm.cboPellmar)}) {
        // Hidden editors are also disabled, so only the one in use can take focus.
        editor->setVisible(editor == inUse);
        editor->setEnabled(editor == inUse);
    }
}

} // namespace

QString clsAskivo::ShowINIAskivo(const QString& cCaption, const QString& cInstruction, QString& cINIFile,
                                 const QString& cSection, const QString& cKey, const QString& cDefault, Flag lDir,
                                 Flag lFile, const QString& cComboList)
{
    const clsProfile profile;
    QString proposed = profile.GetINIString(cINIFile, cSection, cKey);
    // A stored value that is blank or only spaces counts as missing and the default is proposed.
    if (proposed.trimmed().isEmpty())
        proposed = cDefault;
    // Blank answers are allowed, length is capped at 200 and the file flag comes before the folder
    // flag.
    const QString answer = ShowAskivo(cCaption, cInstruction, kIniMaxLength, proposed, cComboList, platform::kFalse,
                                      platform::kTrue, platform::kFalse, QString(), lFile, lDir);
    // IsInputValid reads the value ShowAskivo just recorded in lastValue_.
    if (IsInputValid() == platform::kFalse)
        return {};
    // A confirmed empty answer clears the key; only Cancel leaves it as it was.
    profile.SetINIString(cINIFile, cSection, cKey, answer);
    return answer;
}

std::int16_t clsAskivo::IsInputValid() const
{
    // An empty answer is valid only when the last ShowAskivo call allowed blanks.
    if (lastValue_.isEmpty())
        return modAskivo::shared().BlankOk() != platform::kFalse ? platform::kTrue : platform::kFalse;
    return lastValue_ == modAskivo::cancelMarker() ? platform::kFalse : platform::kTrue;
}

QString clsAskivo::ShowAskivo(const QString& cCaption, const QString& cInstruction, std::int16_t nMaxLength,
                              const QString& cDefault, const QString& cList, Flag lMultiLine, Flag lBlankOK,
                              Flag lEditCombo, const QString& cPassChar, Flag lFileDlg, Flag lDirDlg)
{
    // Stored in shared state so IsInputValid can judge an empty answer later.
    modAskivo::shared().setBlankOk(lBlankOK);
    frmAskivo frm;
    frm.setWindowTitle(cCaption);
    frm.lblInstruction->setText(cInstruction);
    frm.lblText->setText(cDefault);

    const bool hasList = !cList.trimmed().isEmpty();
    const bool editCombo = platform::isSet(lEditCombo);
    const bool multiLine = platform::isSet(lMultiLine);
    if (hasList)
        fillChoices(frm, editCombo ? frm.cboText : frm.cboPellmar, cDefault, cList);
    else
        fillTextBoxes(frm, nMaxLength, cDefault, cPassChar);
    showOneEditor(frm, hasList, editCombo, multiLine);
    frm.cmdGetFile->setVisible(platform::isSet(lFileDlg));
    frm.cmdGetDir->setVisible(platform::isSet(lDirDlg));

    if (platform::isSet(lFileDlg) || platform::isSet(lDirDlg))
        frm.setFixedWidth(frm.width() + frm.cmdGetFile->width());
    if (multiLine) {
        // The 600-twip extra lengthens the text box and moves OK and Cancel down by the same
        // amount, so the buttons keep their gap.
        const int extra = pixels(kMultiLineExtra);
        frm.txtMultiText->resize(frm.txtMultiText->width(), frm.txtMultiText->height() + extra);
        frm.cmdOK->move(frm.cmdOK->x(), frm.cmdOK->y() + extra);
        frm.cmdCancel->move(frm.cmdCancel->x(), frm.cmdCancel->y() + extra);
        frm.setFixedHeight(frm.height() + extra);
    }

    platform::messagePresenter().beep();
    frm.exec();

    // The answer is whatever lblText holds when exec returns, trimmed.
    QString value = frm.lblText->text().trimmed();
    // The cancel marker is never cut. With nMaxLength 200, a 250-character answer is cut to its
    // first 200, and a limit of 0 or less cuts nothing.
    if (value != modAskivo::cancelMarker() && nMaxLength >= 1 && value.size() > nMaxLength)
        value.truncate(nMaxLength);
    lastValue_ = value;
    return value;
}
