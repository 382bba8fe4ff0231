#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The input box form: one editor of four shown, OK and Cancel, and optional browse buttons.
// The current value is the caption of the hidden lblText; clsAskivo fills and reads it.
class frmAskivo : public QDialog {
    Q_OBJECT

public:
    frmAskivo();

    // The editor shown and enabled for this question.
    QWidget* editorInUse() const;
    // The greatest length of the multi-line text; 0 for none.
    void setMultiTextMaxLength(int length) { multiMaxLength_ = length; }

    QLabel* lblInstruction;
    QLineEdit* txtSingleText;
    QPlainTextEdit* txtMultiText;
    QComboBox* cboText;
    QComboBox* cboPellmar;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdGetFile;
    QPushButton* cmdGetDir;
    QLabel* lblText;

public slots:
    // Esc and the window system's close both press Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdGetFile_Click();
    void cmdGetDir_Click();
    void txtMultiText_Change();

private:
    // A browse result becomes the value and the text of every editor that can show it.
    void takeBrowsed(const QString& value);

    int multiMaxLength_ = 0;
};
