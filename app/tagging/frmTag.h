#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The "Properties" dialog over the tags of one track or many. Its check boxes, options and
// separator write their setting the moment they change, so Cancel does not take them back;
// an empty lblCancelFlag caption tells the caller the dialog was cancelled.
class frmTag : public QDialog {
    Q_OBJECT

public:
    explicit frmTag(QWidget* parent = nullptr);

    // Makes the opening-value and file boxes read-only and shows the settings.
    void Form_Load();

    void cmdProper_Click(int Index);
    void cmdSetFields_Click(int Index);
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* Label1;
    QLineEdit* txtFileName;
    QGroupBox* fraTag;
    QLabel* lblArtist;
    QLineEdit* txtArtist;
    QLineEdit* txtArtistOld;
    QLabel* lblTrack;
    QLineEdit* txtTrack;
    QLineEdit* txtTrackOld;
    QLabel* lblAlbum;
    QLineEdit* txtAlbum;
    QLineEdit* txtAlbumOld;
    QLabel* lblYear;
    QLineEdit* txtYear;
    QLabel* lblGenre;
    QComboBox* cboGenre;
    QLabel* lblComment;
    QLineEdit* txtComment;
    QList<QPushButton*> cmdProper;
    QGroupBox* fraDerive;
    QList<QPushButton*> cmdSetFields;
    QList<QRadioButton*> optAT;
    QCheckBox* chkStripTrackNo;
    QLabel* Label2;
    QLineEdit* txtSepChar;
    QCheckBox* chkAutoCapitalise;
    QCheckBox* chkAutoCapitaliseUpper;
    QCheckBox* chkSetAttrNormal;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* lblCancelFlag;

protected:
    // The close box and Escape cancel, as the Cancel button does.
    void reject() override;

private:
    void connectSettings();
};
