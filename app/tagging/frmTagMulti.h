#pragma once

#include "app/tagging/MultiTagOptions.h"

#include <QDialog>
#include <QList>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class ListViewControl;
class PanelStatusBar;
}

// "Multiple Tag Manipulation": batch operations on its own copy of a track list's rows, on
// five pages. The settings of section "MultiTag" follow their controls the moment they change,
// never while LoadOptions shows them; the operations themselves are MultiTagOps'.
class frmTagMulti : public QDialog {
    Q_OBJECT

public:
    explicit frmTagMulti(QWidget* parent = nullptr);

    // Sets up the list as a standard track list, the genres and the read-only boxes, then
    // shows the settings.
    void Form_Load();
    void LoadOptions();

    // What the pages hold, for the operations.
    MultiTagOptions Options() const;

    void MultiOpSetTags();
    void MultiOpSetFiles(const QLineEdit* txtFormat, std::int16_t nOp);
    void MultiOpSetTagOther(std::int16_t nOp);

    void cmdFolderStructure_Click(int Index);
    void cmdFolderStructureClear_Click();
    void cmdGetFolder_Click();
    void lvwMP3TagMulti_MouseUp(int Button);

    QTabWidget* tabTagMulti;
    QList<QPushButton*> cmdClose;

    // "Set Tags (1)"
    QGroupBox* fraTagFromFile;
    QLineEdit* txtTagFormat;
    QLineEdit* txtTagFormatSepChar;
    QList<QPushButton*> cmdTagFormat;
    QPushButton* cmdTagClear;
    QCheckBox* chkTagAutoCap;
    QCheckBox* chkTagAutoCapUpper;
    QCheckBox* chkTagConfirm;
    QPushButton* cmdGoTagFromFileName;
    // Index i - 1 holds the box of index i: 1 "Set Track", 2 "Set Artist (", 3 "Set Album".
    QList<QCheckBox*> chkSetTag;
    QCheckBox* chkNoThe;
    QLineEdit* txtArtist;
    QLineEdit* txtAlbum;
    QLineEdit* txtYear;
    QComboBox* cboGenre;
    QLineEdit* txtComment;

    // "Set Tags (2)"
    QGroupBox* fraTagFromFolder;
    QCheckBox* chkSetArtistToFolder;
    QCheckBox* chkSetAlbumToFolder;
    QPushButton* chkSetTagToFolder;
    QGroupBox* fraStripTrack;
    QGroupBox* fraAutoCap;
    QList<QPushButton*> cmdGoTagOtherOp;

    // " Rename Files (1)"
    QGroupBox* fraFileFromTag;
    QLineEdit* txtFileFormat;
    QLineEdit* txtFileFormatSepChar;
    QList<QPushButton*> cmdFileFormat;
    QPushButton* cmdFileClear;
    QLineEdit* txtFileFormatRepChar;
    QCheckBox* chkFileRetainTrackNo;
    QCheckBox* chkFileAutoCap;
    QCheckBox* chkFileAutoCapUpper;
    QCheckBox* chkFileConfirm;
    QPushButton* cmdGoFilenameFromTag;

    // " Rename Files (2)"
    QGroupBox* fraFileOther;
    QLineEdit* txtRemoveText;
    QCheckBox* chkRemoveTextIgnoreCase;
    QLineEdit* txtReplaceText;
    QPushButton* cmdRemoveText;
    QGroupBox* fraFileStripTrack;
    QPushButton* cmdGoStripFileTrackNo;

    // "Create Folders"
    QGroupBox* fraFolders;
    QCheckBox* chkFolderRoot;
    QLineEdit* txtFolder;
    QPushButton* cmdGetFolder;
    QLineEdit* txtFolderStructure;
    QList<QPushButton*> cmdFolderStructure;
    QPushButton* cmdFolderStructureClear;
    QPushButton* cmdGoCreateFolder;

    platform::ListViewControl* lvwMP3TagMulti;
    platform::PanelStatusBar* sbrStatusBar;

    // True while LoadOptions runs: the controls' rules run, but no setting is written.
    bool bLoading = false;

    // Every way the window closes: the list's sorting and columns are kept, its rows go.
    void done(int result) override;

protected:
    bool event(QEvent* event) override;

private:
    void buildTagPage();
    void buildTagOtherPage();
    void buildFileFormatPage();
    void buildFileOtherPage();
    void buildFolderPage();
    void connectRules();
    void connectSettings();
    void SetFormat(QPushButton* cmdToken, QLineEdit* txtFormat, const QLineEdit* txtSep);
    void ApplySetTagRules();
    void EnableTokenButtons();
};
