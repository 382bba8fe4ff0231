/*
 * Modal list editor over one INI list. Each stored record is one list row whose text holds the
 * shown fields joined by Tabs, and the record as read is kept in the item's data so that hidden
 * fields survive a save. A row's fields go to one editor per field: a text box, or a choice list
 * that copies its choice into its hidden text box, and the text boxes alone make the row that is
 * saved. Every save, delete or move rewrites the whole list through SaveList inside changeAndSave,
 * which puts the rows back when the change or the write fails. Callers run SetUp, then Start, then
 * exec; the form mode kept by clsForms decides what Save does and which buttons are on.
 */
#include "dialogs/pellmar/frmPellmar.h"

#include "common/SeparatedList.h"
#include "common/clsEncrypt.h"
#include "common/clsFormProfile.h"
#include "common/clsForms.h"
#include "common/clsListBox.h"
#include "common/clsMessage.h"
#include "common/clsString.h"
#include "common/modError.h"
#include "dialogs/browse/modBrowse.h"
#include "dialogs/pellmar/PellmarLayout.h"
#include "dialogs/pellmar/PellmarSection.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Each row carries the stored record as read under this role; rows added in the editor carry an
// empty one.
constexpr int kStoredRecordRole = Qt::UserRole;

int pixels(int twips) { return platform::twipsToPixels(twips); }

// Negative widths and heights are taken as 0, so a text box narrowed past zero by its browse
// buttons gets no room rather than a negative size.
QRect pixels(const QRect& twips)
{
    return {pixels(twips.left()), pixels(twips.top()), pixels(std::max(twips.width(), 0)),
            pixels(std::max(twips.height(), 0))};
}

template <typename Control>
Control* named(Control* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

// Buttons are not auto-default, so a focused button does not take over Enter; only cmdSave is ever
// made the default.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent, const QRect& twips)
{
    auto* control = named(new QPushButton(caption, parent), name);
    control->setGeometry(pixels(twips));
    control->setAutoDefault(false);
    return control;
}

// The field numbers of a "|"-separated list, as the numeric value of each item.
QList<int> fieldNumbers(const QString& list)
{
    QList<int> numbers;
    // A list of only blanks yields no numbers, so no field is compulsory and none is upper-cased.
    if (list.trimmed().isEmpty())
        return numbers;
    for (const QString& item : separatedItems(list, u"|"_s, u"Pellmar"_s))
        numbers.append(static_cast<int>(platform::leadingNumber(item)));
    return numbers;
}

// A caption wider than its field wraps, so it does not run into the next field's caption;
// a word longer than the field keeps its own width.
void fitCaption(QLabel* label, int fieldWidth)
{
    const QFontMetrics metrics(label->font());
    // A caption within the field's width, such as 820 twips for 10 characters, keeps its natural
    // size. A longer one wraps at the field's width, or at its longest word when that is wider,
    // and grows taller; SetUp feeds that height into the layout.
    if (metrics.horizontalAdvance(label->text()) <= fieldWidth) {
        label->adjustSize();
        return;
    }
    int longestWord = 0;
    for (const QString& word : label->text().split(u' ', Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
    const int width = std::max(fieldWidth, longestWord);
    label->setWordWrap(true);
    label->resize(width, label->heightForWidth(width));
}

// Tab stops that start each column of the list under its field's editor, in the list font's
// average character widths: the fonts here are wider than the 82 twips per character that
// the field widths assume, so counting characters would drift away from the editors.
QString tabStopsFor(const QList<int>& columnStarts, const QFont& font)
{
    // Each stop is a column start in pixels divided by the average character width, to two
    // decimals: a start of 60 pixels in a font 6 pixels wide gives "10.00". Stops are joined by
    // "|".
    const qreal characterWidth = QFontMetricsF(font).averageCharWidth();
    QStringList stops;
    for (const int start : columnStarts)
        stops.append(QString::number(pixels(start) / characterWidth, 'f', 2));
    return stops.join(u'|');
}

bool isBlankRow(const QString& text)
{
    // An empty row also counts as blank, as all_of holds on no characters.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

} // namespace

// The window has a title and a close button but no other window buttons. Children start at design
// places in twips; SetUp later moves the list and the panel and sets the width for the actual
// fields.
frmPellmar::frmPellmar()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , lstPellmar(named(new QListWidget(this), u"lstPellmar"_s))
    , panRight(named(new QWidget(this), u"panRight"_s))
    , cmdClose(button(u"&Close"_s, u"cmdClose"_s, panRight, {120, 120, 1035, 375}))
    , cmdSave(button(u"&New"_s, u"cmdSave"_s, panRight, {120, 960, 1035, 375}))
    , cmdCancel(button(u"Cancel"_s, u"cmdCancel"_s, panRight, {120, 1440, 1035, 375}))
    , cmdDown(button(QString(), u"cmdDown"_s, panRight, {120, 1920, 345, 375}))
    , cmdUp(button(QString(), u"cmdUp"_s, panRight, {465, 1920, 345, 375}))
    , cmdInsert(button(QString(), u"cmdInsert"_s, panRight, {810, 1920, 345, 375}))
    , cmdDelete(button(u"Delete"_s, u"cmdDelete"_s, panRight, {120, 2760, 1035, 375}))
    , lblNotes(named(new QLabel(this), u"lblNotes"_s))
{
    setObjectName(u"frmPellmar"_s);
    setModal(true);
    setWindowTitle(u"-"_s);
    // The width is a design value that SetUp replaces with the layout's form width; this height
    // stays.
    setFixedSize(pixels(6705), pixels(PellmarLayout::kFormHeight));

    lstPellmar->setGeometry(pixels(QRect(120, 1080, 4875, 2205)));
    panRight->setGeometry(pixels(QRect(5280, 0, PellmarLayout::kPanelWidth, PellmarLayout::kPanelHeight)));
    lblNotes->move(pixels(120), pixels(3360));

    cmdDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdDown->setToolTip(u"Move current item down in list"_s);
    cmdUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cmdUp->setToolTip(u"Move current item up in list"_s);
    cmdInsert->setText(u"+"_s);
    cmdInsert->setToolTip(u"Insert item above current item in list"_s);

    // Loading: Close is the cancel button, Save the default one; nothing to save or cancel yet.
    cmdSave->setDefault(true);
    // cancelButton_ is what reject clicks on Escape, so it follows the mode: Close while nothing
    // is being edited, Cancel while a record is shown or changed.
    cancelButton_ = cmdClose;
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);

    // Both signals show the row. Clicking the row that is already current fires no row change, but
    // it still refills the editors.
    connect(lstPellmar, &QListWidget::currentRowChanged, this, &frmPellmar::DisplayItem);
    connect(lstPellmar, &QListWidget::itemClicked, this, &frmPellmar::DisplayItem);
    connect(cmdSave, &QPushButton::clicked, this, &frmPellmar::SaveTable);
    // Cancel drops the edits by starting a new, empty record.
    connect(cmdCancel, &QPushButton::clicked, this, &frmPellmar::NewItem);
    connect(cmdClose, &QPushButton::clicked, this, &frmPellmar::UnloadList);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPellmar::DeleteItem);
    connect(cmdUp, &QPushButton::clicked, this, [this] { MoveItem(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { MoveItem(1); });
    connect(cmdInsert, &QPushButton::clicked, this, &frmPellmar::InsertItem);
}

void frmPellmar::SetUp(const PellmarSettings& settings, const QList<PellmarField>& fields)
{
    settings_ = settings;
    // With no column list, every field is shown and a record has as many fields as the editor has.
    columns_ = PellmarColumns(settings.colList, static_cast<std::int16_t>(fields.size()));
    lblNotes->setText(settings.notes);
    lblNotes->adjustSize();
    cmdUp->setVisible(settings.move);
    cmdDown->setVisible(settings.move);
    cmdInsert->setVisible(settings.move);

    // Each field gets both a text box and a choice list, of which only one is shown. The labels'
    // heights in pixels are gathered so that the layout leaves room for the tallest caption.
    int labelHeight = 0;
    for (qsizetype index = 0; index < fields.size(); ++index) {
        const QString number = QString::number(index + 1);
        auto* label = named(new QLabel(fields.at(index).caption, this), u"lblField"_s + number);
        fitCaption(label, pixels(fields.at(index).width * PellmarLayout::kTwipsPerCharacter));
        labelHeight = std::max(labelHeight, label->height());
        lblField.append(label);
        txtField.append(named(new QLineEdit(this), u"txtField"_s + number));
        auto* choices = named(new QComboBox(this), u"cboField"_s + number);
        choices->setEditable(false);
        cboField.append(choices);
    }
    const PellmarPlaces places = PellmarLayout::arrange(fields, platform::pixelsToTwips(labelHeight));

    QWidget* previous = nullptr;
    for (qsizetype index = 0; index < fields.size(); ++index) {
        const PellmarField& field = fields.at(index);
        const PellmarFieldPlaces& place = places.fields.at(index);
        const int fieldNumber = static_cast<int>(index) + 1;
        lblField[index]->move(pixels(place.label.x()), pixels(place.label.y()));
        QLineEdit* text = txtField[index];
        QComboBox* choices = cboField[index];
        text->setGeometry(pixels(place.text));
        choices->setGeometry(pixels(place.choice));
        // A limit of 0 leaves the text box's own maximum in place.
        if (field.maxLength > 0)
            text->setMaxLength(field.maxLength);
        choices->addItems(field.choices);
        // A field with choices shows its choice list; its hidden text box still holds the value,
        // as ChoiceMade copies each choice into it.
        const bool hasChoices = !field.choices.isEmpty();
        text->setVisible(!hasChoices);
        choices->setVisible(hasChoices);

        // A null entry for each field without a button keeps both button lists indexed by field.
        cmdGetFile.append(nullptr);
        cmdGetDir.append(nullptr);
        if (field.browseFile) {
            cmdGetFile[index] = button(u"..."_s, u"cmdGetFile"_s + QString::number(fieldNumber), this, place.getFile);
            cmdGetFile[index]->setToolTip(u"Click here to select a file"_s);
            connect(cmdGetFile[index], &QPushButton::clicked, this, [this, fieldNumber] { GetFile(fieldNumber); });
        }
        if (field.browseDir) {
            cmdGetDir[index] = button(u"..."_s, u"cmdGetDir"_s + QString::number(fieldNumber), this, place.getDir);
            cmdGetDir[index]->setToolTip(u"Click here to select a directory"_s);
            connect(cmdGetDir[index], &QPushButton::clicked, this, [this, fieldNumber] { GetDir(fieldNumber); });
        }
        // textChanged also covers the choice fields, since ChoiceMade sets their hidden text
        // boxes.
        connect(text, &QLineEdit::textChanged, this, &frmPellmar::FieldChanged);
        connect(choices, &QComboBox::currentIndexChanged, this, [this, fieldNumber] { ChoiceMade(fieldNumber); });

        // The editors come first in the tab order, in field order.
        QWidget* editor = hasChoices ? static_cast<QWidget*>(choices) : text;
        if (previous)
            setTabOrder(previous, editor);
        previous = editor;
    }
    lstPellmar->setGeometry(pixels(places.list));
    clsListBox().SetTabStops(lstPellmar, tabStopsFor(places.columnStarts, lstPellmar->font()));
    // Only the panel's left edge moves, and the form keeps its height, so taller captions are paid
    // for by the shorter list the layout gives.
    panRight->move(pixels(places.panelLeft), panRight->y());
    setFixedSize(pixels(places.formWidth), height());
}

void frmPellmar::Start()
{
    // The list must be filled first, because NewItem enables Delete and the list from the row
    // count.
    FillList();
    NewItem();
}

void frmPellmar::FillList()
{
    // Signals are off, so neither the clear nor the added rows run DisplayItem while loading.
    const QSignalBlocker quiet(lstPellmar);
    lstPellmar->clear();
    const std::int16_t records = PellmarSection::count(settings_.file, settings_.iniGroup);
    for (std::int16_t number = 1; number <= records; ++number) {
        QString record = PellmarSection::record(settings_.file, settings_.iniGroup, number);
        // With lEncrypt set, each record read goes through EncryptString, the same call SaveList
        // makes before writing.
        if (settings_.encrypt != 0)
            record = clsEncrypt().EncryptString(record);
        addRow(lstPellmar->count(), columns_.rowOf(record, settings_.sepChar), record);
    }
    // The number of records read. SaveList passes it on so that keys of records dropped since then
    // are blanked.
    origItems_ = static_cast<std::int16_t>(lstPellmar->count());
}

void frmPellmar::NewItem()
{
    // An inserted row that was never saved goes again when its record is given up.
    if (insertedRow_) {
        const QSignalBlocker quiet(lstPellmar);
        delete insertedRow_;
        insertedRow_ = nullptr;
    }
    // With compulsory fields, rows of only blanks cannot be valid records, so they leave the list;
    // no row is kept.
    if (!settings_.compFieldList.trimmed().isEmpty())
        DeleteBlankItems(nullptr);
    // Clearing runs with events off, so it neither marks the form changed nor enables Save.
    ClearTextboxes();
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);

    const clsObject objects;
    const int rows = lstPellmar->count();
    // Delete needs nDelete -1 and at least one row; an empty list is disabled, so no row can be
    // picked.
    objects.SetObjEnabled(cmdDelete, platform::toFlag(settings_.del == -1 && rows > 0));
    objects.SetObjEnabled(lstPellmar, platform::toFlag(rows > 0));
    enableListButtons();

    clsForms().SetFormMode(this, clsForms::kModeNew);
    cancelButton_ = cmdClose;
    cmdSave->setText(u"&New"_s);
    objects.SetObjFocus(editorOf(1));
}

void frmPellmar::DisplayItem()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    enableListButtons();
    const clsString strings;
    const clsListBox lists;
    const QString text = lstPellmar->item(row)->text();
    // Events are off while filling, so displaying a row is not an edit: FieldChanged and
    // ChoiceMade ignore these setText and SetListItem calls.
    events_.setAllowEvent(false);
    for (qsizetype index = 0; index < txtField.size(); ++index) {
        const QString value = strings.TextItem(text, u"\t"_s, static_cast<std::int16_t>(index + 1));
        txtField[index]->setText(value);
        // A field with choices also shows the value in its choice list.
        if (cboField[index]->count() > 0)
            lists.SetListItem(cboField[index], value, platform::kTrue, -1, platform::kFalse, platform::kTrue);
    }
    events_.setAllowEvent(true);
    cmdCancel->setEnabled(true);
    // In shown mode, Save replaces this row and Escape goes to Cancel.
    clsForms().SetFormMode(this, clsForms::kModeShown);
    cmdSave->setText(u"&Replace"_s);
    cancelButton_ = cmdCancel;
    clsObject().SetObjFocus(editorOf(1));
}

void frmPellmar::SetButtons()
{
    const clsObject objects;
    // While a record is being edited, the list and the row buttons are off, so no other row can be
    // picked or moved until the edit is saved or cancelled.
    for (QWidget* control :
         {static_cast<QWidget*>(lstPellmar), static_cast<QWidget*>(cmdUp), static_cast<QWidget*>(cmdDown),
          static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(cmdInsert)})
        objects.SetObjEnabled(control, platform::kFalse);

    // Save is on only once every compulsory field holds text, and then only with -1 for the mode's
    // action: nModify for a changed shown row, nAdd for a new one.
    if (CompulsoryFieldsEntered(false)) {
        const std::int16_t current = mode();
        if (current == clsForms::kModeShownChanged) {
            cmdSave->setText(u"&Replace"_s);
            objects.SetObjEnabled(cmdSave, platform::toFlag(settings_.modify == -1));
        } else if (current == clsForms::kModeNewChanged) {
            cmdSave->setText(u"&New"_s);
            objects.SetObjEnabled(cmdSave, platform::toFlag(settings_.add == -1));
        }
        cmdSave->setDefault(true);
    } else {
        objects.SetObjEnabled(cmdSave, platform::kFalse);
        cancelButton_ = cmdCancel;
    }
}

bool frmPellmar::CompulsoryFieldsEntered(bool withMessage)
{
    for (const int field : fieldNumbers(settings_.compFieldList)) {
        // A number outside 1 to the field count counts as not entered: with 2 fields, the list
        // "1|3" keeps every record from being saved.
        if (field < 1 || field > txtField.size() || txtField[field - 1]->text().trimmed().isEmpty()) {
            if (withMessage)
                clsMessage().MsgError(u"Can't save record, compulsory field not entered!"_s);
            return false;
        }
    }
    return true;
}

bool frmPellmar::SaveTable()
{
    // The mode is read first, because upper-casing sets field texts, which runs FieldChanged for
    // each field it alters.
    const std::int16_t current = mode();
    SetUpperCase();
    const clsMessage messages;
    // Only a 0 refuses here. A save in any other mode, such as the shown mode MoveItem saves in,
    // passes both checks.
    if (current == clsForms::kModeShownChanged && settings_.modify == 0) {
        messages.MsgError(u"Changes to records in this table are not allowed!"_s);
        return false;
    }
    if (current == clsForms::kModeNewChanged && settings_.add == 0) {
        messages.MsgError(u"Adding records to this table is not allowed!"_s);
        return false;
    }
    if (!CompulsoryFieldsEntered(true))
        return false;

    QListWidgetItem* selected = lstPellmar->currentItem();
    const QString firstField = txtField[0]->text().trimmed();
    // Changing only the letter case of the first field is no duplicate of the record itself.
    const bool firstFieldChanged =
        selected && clsString().TextItem(selected->text(), u"\t"_s, 1).compare(firstField, Qt::CaseInsensitive) != 0;
    // The check is skipped when lDupOK is -1. Otherwise it runs for every new record, but for a
    // changed shown row only when its first field differs beyond letter case: a row "abc" edited
    // to "ABC" is not checked, edited to "abd" it is.
    const bool checkDuplicate =
        settings_.dupOK != -1
        && ((current == clsForms::kModeShownChanged && firstFieldChanged) || current == clsForms::kModeNewChanged);
    const QString row = editorRow();
    // A new record has no stored record, so its hidden fields come from an empty one; any other
    // record takes them from the selected row.
    const QString refusal = unstorableReason(row, current != clsForms::kModeNewChanged && selected
                                                      ? selected->data(kStoredRecordRole).toString()
                                                      : QString());
    if (!refusal.isEmpty()) {
        messages.MsgError(refusal);
        return false;
    }

    // The change runs inside changeAndSave, so a duplicate found after blank rows were dropped, or
    // a failed write, puts every row back.
    const bool saved = changeAndSave(u"SaveTable(frmPellmar)"_s, [&] {
        if (!settings_.compFieldList.trimmed().isEmpty())
            DeleteBlankItems(selected);
        if (checkDuplicate
            && clsListBox().IsExistingListItem(lstPellmar, u"\t"_s, 1, 0, firstField, platform::kTrue).toInt()
                   != platform::kFalse) {
            clsObject().SetObjFocus(editorOf(1));
            return false;
        }
        // A replaced row keeps its stored record, so recordOf still takes its hidden fields from
        // it. An inserted row that is now saved is no longer removed by NewItem.
        if (current == clsForms::kModeShownChanged && selected) {
            selected->setText(row);
            if (selected == insertedRow_)
                insertedRow_ = nullptr;
        } else if (current == clsForms::kModeNewChanged) {
            // A new record goes to the end, with no stored record, and becomes the selected row.
            addRow(lstPellmar->count(), row, QString());
            selectRow(lstPellmar->count() - 1);
        }
        // In the shown mode a move saves in, no row changes here, and the write stores the rows in
        // their new order.
        return true;
    });
    if (!saved)
        return false;
    NewItem();
    return true;
}

void frmPellmar::SaveList()
{
    const clsEncrypt scrambler;
    QStringList records;
    for (int row = 0; row < lstPellmar->count(); ++row) {
        const QListWidgetItem* item = lstPellmar->item(row);
        // Each row becomes a whole record: its shown fields, plus the hidden ones from the record
        // read for it.
        const QString record =
            columns_.recordOf(item->text(), item->data(kStoredRecordRole).toString(), settings_.sepChar);
        records.append(settings_.encrypt != 0 ? scrambler.EncryptString(record) : record);
    }
    // The whole list is written at once; the count read by FillList decides which higher keys are
    // blanked.
    PellmarSection::write(settings_.file, settings_.iniGroup, records, origItems_);
}

void frmPellmar::DeleteItem()
{
    QListWidgetItem* selected = lstPellmar->currentItem();
    if (!selected) {
        platform::messagePresenter().beep();
        return;
    }
    // Only a Yes answer goes on; any other answer leaves the list untouched.
    if (clsMessage().MsgYesNoCancel(u"Are you sure you wish to delete this item?"_s, platform::MessageResult::kYes,
                                    platform::kFalse)
        != platform::MessageResult::kYes)
        return;
    const bool saved = changeAndSave(u"DeleteItem(frmPellmar)"_s, [&] {
        // Signals are off, so deleting the current row does not display another row before NewItem
        // resets the editors. A deleted inserted row must not stay remembered.
        const QSignalBlocker quiet(lstPellmar);
        if (selected == insertedRow_)
            insertedRow_ = nullptr;
        delete selected;
        return true;
    });
    if (saved)
        NewItem();
}

void frmPellmar::MoveItem(int direction)
{
    const int row = selectedRow();
    const int target = row + direction;
    // Nothing happens with fewer than two rows, with no selection, or for a move past either end.
    if (lstPellmar->count() < 2 || row < 0 || target < 0 || target >= lstPellmar->count())
        return;
    // The text and stored record swap between the two items rather than the items themselves, so
    // running the same swap again undoes it.
    const auto swapRows = [this, row, target] {
        QListWidgetItem* first = lstPellmar->item(row);
        QListWidgetItem* second = lstPellmar->item(target);
        const QString text = first->text();
        const QVariant stored = first->data(kStoredRecordRole);
        first->setText(second->text());
        first->setData(kStoredRecordRole, second->data(kStoredRecordRole));
        second->setText(text);
        second->setData(kStoredRecordRole, stored);
    };
    swapRows();
    selectRow(target);
    // Showing the moved row sets the shown mode. SaveTable then writes the whole list in its new
    // order, with its checks, and starts a new record.
    DisplayItem();
    // A move that cannot be saved is taken back, so the list never shows an order the file
    // does not hold.
    if (!SaveTable()) {
        swapRows();
        selectRow(row);
        DisplayItem();
    }
}

void frmPellmar::InsertItem()
{
    const int row = selectedRow();
    // Inserting needs a selected row; the empty row goes above it and pushes it down.
    if (lstPellmar->count() == 0 || row < 0)
        return;
    addRow(row, QString(), QString());
    insertedRow_ = lstPellmar->item(row);
    selectRow(row);
    DisplayItem();
    // The empty row is marked as an edit, so it must be filled and saved, or Cancel removes it
    // again through NewItem.
    clsForms().SetFormChanged(this);
    SetButtons();
    cmdCancel->setEnabled(true);
}

void frmPellmar::UnloadList()
{
    // An unchanged form closes without asking. For a changed one, Yes closes only when the save
    // succeeds, No closes and drops the edit, and any other answer keeps the dialog open.
    if (clsForms().IsFormChanged(this) == platform::kFalse) {
        done(QDialog::Accepted);
        return;
    }
    switch (clsMessage().MsgSaveChanges()) {
    case platform::MessageResult::kYes:
        if (SaveTable())
            done(QDialog::Accepted);
        break;
    case platform::MessageResult::kNo:
        done(QDialog::Accepted);
        break;
    default:
        break;
    }
}

void frmPellmar::GetFile(int field)
{
    const QString chosen = modBrowse::BrowseFileForField(this, txtField[field - 1]->text());
    // A cancelled browse returns empty text and leaves the field as it was.
    if (!chosen.isEmpty())
        txtField[field - 1]->setText(chosen);
}

void frmPellmar::GetDir(int field)
{
    const QString chosen = modBrowse::BrowseFolderForField(this, txtField[field - 1]->text(), u"Select Folder"_s);
    if (!chosen.isEmpty())
        txtField[field - 1]->setText(chosen);
}

void frmPellmar::FieldChanged()
{
    if (events_.AllowEvent().toInt() == platform::kFalse)
        return;
    // Each real edit marks the form changed, recomputes Save and the list buttons, and offers
    // Cancel.
    clsForms().SetFormChanged(this);
    SetButtons();
    cmdCancel->setEnabled(true);
}

void frmPellmar::ChoiceMade(int field)
{
    if (events_.AllowEvent().toInt() == platform::kFalse)
        return;
    // The choice is copied into the hidden text box, whose textChanged then runs FieldChanged, so
    // choices count as edits and reach editorRow.
    txtField[field - 1]->setText(cboField[field - 1]->currentText());
}

void frmPellmar::reject()
{
    // Escape goes to the current mode's button instead of closing the dialog: Close asks about
    // unsaved changes, and Cancel drops the edit.
    if (cancelButton_)
        cancelButton_->click();
}

void frmPellmar::closeEvent(QCloseEvent* event)
{
    // Once Close has hidden the dialog, closing is its unloading.
    if (isHidden()) {
        event->accept();
        return;
    }
    // The window's close button goes through Close like the button does, and the dialog stays
    // until UnloadList ends it.
    event->ignore();
    cmdClose->click();
}

std::int16_t frmPellmar::mode() { return clsForms().GetFormMode(this); }

int frmPellmar::selectedRow() const { return lstPellmar->currentRow(); }

void frmPellmar::selectRow(int row) { platform::ListControl(lstPellmar).select(row, false); }

void frmPellmar::addRow(int row, const QString& text, const QString& stored)
{
    const QSignalBlocker quiet(lstPellmar);
    auto* item = new QListWidgetItem(text);
    item->setData(kStoredRecordRole, stored);
    lstPellmar->insertItem(row, item);
}

void frmPellmar::DeleteBlankItems(const QListWidgetItem* keep)
{
    const QSignalBlocker quiet(lstPellmar);
    // Rows are checked from the last one up, so deleting a row does not shift the rows still to be
    // checked.
    for (int row = lstPellmar->count() - 1; row >= 0; --row) {
        QListWidgetItem* item = lstPellmar->item(row);
        // keep is the row SaveTable is about to overwrite, so it stays even when blank; NewItem
        // passes none.
        if (item == keep || !isBlankRow(item->text()))
            continue;
        if (item == insertedRow_)
            insertedRow_ = nullptr;
        delete item;
    }
}

void frmPellmar::ClearTextboxes()
{
    events_.setAllowEvent(false);
    for (qsizetype index = 0; index < txtField.size(); ++index) {
        txtField[index]->clear();
        // Index -1 leaves a choice list with nothing chosen.
        cboField[index]->setCurrentIndex(-1);
    }
    events_.setAllowEvent(true);
}

void frmPellmar::SetUpperCase()
{
    // Numbers outside the field range are skipped here, while CompulsoryFieldsEntered treats them
    // as unfilled.
    for (const int field : fieldNumbers(settings_.caseList)) {
        if (field >= 1 && field <= txtField.size())
            txtField[field - 1]->setText(txtField[field - 1]->text().toUpper());
    }
}

void frmPellmar::enableListButtons()
{
    const clsObject objects;
    const int rows = lstPellmar->count();
    const int row = selectedRow();
    // Up needs a row above and Down a row below, and both need two rows. Insert needs a row to go
    // above and nAdd other than 0.
    objects.SetObjEnabled(cmdUp, platform::toFlag(row > 0 && rows >= 2));
    objects.SetObjEnabled(cmdDown, platform::toFlag(row < rows - 1 && rows >= 2));
    objects.SetObjEnabled(cmdInsert, platform::toFlag(rows > 0 && settings_.add != 0));
}

QWidget* frmPellmar::editorOf(int field) const
{
    if (field < 1 || field > txtField.size())
        return nullptr;
    QComboBox* choices = cboField[field - 1];
    // The shown editor of a field is its choice list when that is visible and its text box
    // otherwise; a number out of range gives null.
    return choices->isHidden() ? static_cast<QWidget*>(txtField[field - 1]) : choices;
}

QString frmPellmar::editorRow() const
{
    QStringList texts;
    // Each text box's text, trimmed, joined by Tabs in field order: " a " and "b" give "a\tb".
    // Choice fields count through their hidden text boxes.
    for (const QLineEdit* text : txtField)
        texts.append(text->text().trimmed());
    return texts.join(u'\t');
}

QString frmPellmar::unstorableReason(const QString& row, const QString& stored) const
{
    const QString& sep = settings_.sepChar;
    for (const QLineEdit* text : txtField) {
        // A field may not hold the record separator or a Tab, since either would split it into two
        // fields when read back. An empty separator leaves only the Tab check.
        if ((!sep.isEmpty() && text->text().contains(sep)) || text->text().contains(u'\t'))
            return u"Can't save record, a field may not hold \""_s + sep + u"\" or a Tab!"_s;
    }
    // The record is built and scrambled as SaveList would write it, so the check sees the exact
    // stored text.
    QString record = columns_.recordOf(row, stored, sep);
    if (settings_.encrypt != 0)
        record = clsEncrypt().EncryptString(record);
    if (!PellmarSection::isStorable(record))
        return u"Can't save record, the settings file cannot hold it as it stands!"_s;
    return {};
}

bool frmPellmar::changeAndSave(const QString& lockName, const std::function<bool()>& change)
{
    struct Row {
        QString text;
        QVariant stored;
    };
    // The rows, their stored records, the selection and the inserted row's place are copied first,
    // because the change may delete items.
    QList<Row> before;
    for (int row = 0; row < lstPellmar->count(); ++row)
        before.append({lstPellmar->item(row)->text(), lstPellmar->item(row)->data(kStoredRecordRole)});
    const int selectedBefore = selectedRow();
    const int insertedBefore = insertedRow_ ? lstPellmar->row(insertedRow_) : -1;

    // Saving runs under runWithLockRule, and a change that returns false never writes.
    if (change() && modError::runWithLockRule(lockName, u"Pellmar"_s, [this] { SaveList(); }))
        return true;

    // On failure the list is rebuilt from the copy, and the inserted row is found again by its
    // position, as the old items are gone.
    const QSignalBlocker quiet(lstPellmar);
    lstPellmar->clear();
    for (const Row& row : before)
        addRow(lstPellmar->count(), row.text, row.stored.toString());
    selectRow(selectedBefore);
    insertedRow_ = insertedBefore >= 0 ? lstPellmar->item(insertedBefore) : nullptr;
    return false;
}
