#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace platform {
class Node;
class TreeViewControl;
} // namespace platform

// The options window: six pages of controls, each writing its setting the moment it changes
// (OptionControls says which), so "&OK" only closes it. Control arrays keep their elements in
// order, each carrying its index; chkTrayIcon counts from 1.
class frmOptions : public QDialog {
    Q_OBJECT

public:
    explicit frmOptions(QWidget* parent = nullptr);

    // Builds the option tree, fills the lists and shows every setting; writes nothing.
    void Form_Load();
    void InitBrowserOptions();
    // Shows the two list sections as they stand, one record a line.
    void FillOptionLists();

    QTabWidget* tabOptions;
    QPushButton* cmdOK;

    QLabel* Label1;
    QListWidget* lstJukeboxFolders;
    QPushButton* cmdGetJukeboxFolder;
    QLabel* Label2;
    QListWidget* lstFileTypes;
    QPushButton* cmdGetFileTypes;

    QLabel* Label6;
    QLineEdit* txtPlayerEXE;
    QPushButton* cmdGetPlayerEXE;
    QPushButton* cmdSearch;
    QCheckBox* chkZephloPlaylist;
    QLabel* Label21;
    QLineEdit* txtVolumeEXE;
    QPushButton* cmdGetVolumeEXE;

    QLabel* Label7;
    QLineEdit* txtRootText;
    QCheckBox* chkNodeINI;
    QCheckBox* chkAutoSizeCols;
    QCheckBox* chkBrowserStartup;
    QGroupBox* fraMethod;
    QList<QRadioButton*> optMethod;
    QLabel* Label13;
    platform::TreeViewControl* tvwBrowse;
    QLabel* Label11;

    QCheckBox* chkBrowserPlaylist;
    QLabel* Label12;
    QLabel* Label9;
    QLineEdit* txtPlayListFolder;
    QPushButton* cmdGetPlayListFolder;
    QCheckBox* chkPlaylistLoad;
    QLabel* Label8;
    QLineEdit* txtPlayListFile;
    QPushButton* cmdGetPlaylistFile;
    QLabel* Label16;
    QLineEdit* txtRandom;
    QLabel* Label17;

    QCheckBox* chkToolBar;
    QCheckBox* chkToolBarText;
    QCheckBox* chkControlBar;
    QCheckBox* chkStatusBar;
    QCheckBox* chkWindowBar;
    QLabel* Label18;
    QList<QCheckBox*> chkTrayIcon;
    QGroupBox* fraDblClick;
    QList<QRadioButton*> optDblClick;
    QList<QLabel*> Label14;
    QLineEdit* txtVolume;
    QLabel* Label3;
    QLineEdit* txtProgressBarThreshold;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label10;

    QLabel* Label20;
    QLineEdit* txtFavouriteFolder;
    QPushButton* cmdGetFavouriteFolder;

    QTimer* tmrTimer;

private:
    void buildFileDetails();
    void buildZephlo();
    void buildBrowser();
    void buildPlaylist();
    void buildGeneral1();
    void buildGeneral2();
    void connectSettings();
    void connectButtons();
    void showSettings();

    void tvwBrowse_NodeCheck(platform::Node* node);
    void tmrTimer_Timer();
    void cmdSearch_Click();

    bool loading_ = false;
};

// Shows the options window modally over the main window and returns when it is closed.
void ShowOptionsForm();
