#pragma once

#include "app/shell/MDIChildForm.h"

#include <QList>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class ListViewControl;
class PanelStatusBar;
} // namespace platform

// The search window: tracks of the catalogue found by the text of their tag fields and file
// name, by the seven field boxes or by the quick-search box in all seven at once, into its
// result track list. Any number may be open; all share one saved place.
class frmMP3Search : public MDIChildForm {
    Q_OBJECT

public:
    explicit frmMP3Search(QWidget* parent = nullptr);

    // Runs once the window sits in the main window's client area, before it shows: its place
    // comes back, its list is set up and "Match Anywhere In Field" follows the settings.
    void Form_Load();

    QLabel* Label8;
    QLineEdit* txtArtist;
    QLineEdit* txtAlbum;
    QLineEdit* txtTrack;
    QLineEdit* txtYear;
    QLineEdit* txtGenre;
    QLineEdit* txtComment;
    QLineEdit* txtFileName;
    // "And" and "Or".
    QList<QRadioButton*> optAndOr;
    QCheckBox* chkMatchAnywhere;
    QLineEdit* txtQuickSearch;
    QPushButton* cmdSearch;
    QPushButton* cmdClear;
    QFrame* fraSep;
    platform::ListViewControl* lvwMP3Search;
    platform::PanelStatusBar* sbrStatusBar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* fieldBox(const QString& labelName, const QString& name, const QString& caption, int x, int y);
    void cmdClear_Click();
    void txtQuickSearch_Change();
};
