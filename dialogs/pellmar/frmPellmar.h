#pragma once

#include "common/clsObject.h"
#include "dialogs/pellmar/PellmarColumns.h"
#include "dialogs/pellmar/PellmarFields.h"

#include <QDialog>
#include <QList>

#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// What the caller of the list editor decided; the dialog reads it while it runs. The
// permission values keep the caller's numbers: add and modify act only for -1 (add also
// offers the insert button for any value but 0), delete only for -1, duplicates are allowed
// only for -1.
struct PellmarSettings {
    QString file;
    QString iniGroup;
    QString sepChar;
    QString compFieldList;
    std::int16_t add = 0;
    std::int16_t modify = 0;
    std::int16_t del = 0;
    QString caseList;
    std::int16_t dupOK = 0;
    QString colList;
    std::int16_t encrypt = 0;
    bool move = false;
    QString notes;
};

// The list editor: the records of one INI list section in a list box, one editor per field
// above it, and the buttons on the right. Every saved change rewrites the whole section at
// once. Its edit mode lives in the forms registry (clsForms): 4 a record shown, 5 it was
// changed, 6 a new record, 7 the new record was changed.
class frmPellmar : public QDialog {
    Q_OBJECT

public:
    frmPellmar();

    // Takes the settings and builds one editor per field, laid out for them. Fails with
    // Overflow for a field too wide for its editor.
    void SetUp(const PellmarSettings& settings, const QList<PellmarField>& fields);
    // Loads the list from its section and prepares a new record.
    void Start();

    // Field editors by field number - 1; the browse buttons exist for fields with the flag.
    QList<QLabel*> lblField;
    QList<QLineEdit*> txtField;
    QList<QComboBox*> cboField;
    QList<QPushButton*> cmdGetFile;
    QList<QPushButton*> cmdGetDir;
    QListWidget* lstPellmar;
    QWidget* panRight;
    QPushButton* cmdClose;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdDown;
    QPushButton* cmdUp;
    QPushButton* cmdInsert;
    QPushButton* cmdDelete;
    QLabel* lblNotes;

public slots:
    // Esc presses the button that is the cancel button at the time.
    void reject() override;

protected:
    // The close box presses Close instead, which may keep the dialog open.
    void closeEvent(QCloseEvent* event) override;

private:
    void FillList();
    void NewItem();
    void DisplayItem();
    void SetButtons();
    bool CompulsoryFieldsEntered(bool withMessage);
    bool SaveTable();
    void SaveList();
    void DeleteItem();
    void MoveItem(int direction);
    void InsertItem();
    void UnloadList();
    void GetFile(int field);
    void GetDir(int field);
    void FieldChanged();
    void ChoiceMade(int field);

    // Helpers of the steps above.
    std::int16_t mode();
    int selectedRow() const;
    void selectRow(int row);
    void addRow(int row, const QString& text, const QString& stored);
    void DeleteBlankItems(const QListWidgetItem* keep);
    void ClearTextboxes();
    void SetUpperCase();
    void enableListButtons();
    QWidget* editorOf(int field) const;
    QString editorRow() const;
    // Why the record that the row and the stored record make could not be written and read
    // back as it is; the empty text when it can.
    QString unstorableReason(const QString& row, const QString& stored) const;
    // Makes a change to the list and writes the whole list. When the change refuses (returns
    // false) or the write fails, the list is put back as it was.
    bool changeAndSave(const QString& lockName, const std::function<bool()>& change);

    PellmarSettings settings_;
    PellmarColumns columns_{QString(), 1};
    std::int16_t origItems_ = 0;
    // The editors' change handlers act only while this allows events.
    clsObject events_;
    QPushButton* cancelButton_ = nullptr;
    // A blank row put in by Insert and not yet saved.
    QListWidgetItem* insertedRow_ = nullptr;
};
