#pragma once

#include <QDialog>
#include <QList>

#include <cstdint>
#include <functional>
#include <utility>

class QCheckBox;
class QCloseEvent;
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
    // Asked as OK is pressed, with the boxes as OK makes them: false keeps the dialog open with
    // the boxes as the user typed them.
    void setOkCheck(std::function<bool()> check) { okCheck_ = std::move(check); }

    // Each writes its setting at once; Auto Capitalise also enables "... Even If Upper Case".
    void chkAutoCapitalise_Click();
    void chkAutoCapitaliseUpper_Click();
    void chkSetAttrNormal_Click();
    void chkStripTrackNo_Click();
    void optAT_Click(int Index);
    void txtSepChar_Change();
    void cmdProper_Click(int Index);
    void cmdSetFields_Click(int Index);
    void cmdOK_Click();
    void cmdCancel_Click();
    // The close box (UnloadMode 0) is refused and presses Cancel instead; any other unload goes on.
    void Form_QueryUnload(std::int16_t& Cancel, std::int16_t UnloadMode);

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
    void closeEvent(QCloseEvent* event) override;
    // Escape cancels, as the Cancel button does.
    void reject() override;

private:
    // The unload mode of a window closed from its control box.
    static constexpr std::int16_t kFromControlMenu = 0;

    void connectSettings();
    // The boxes that cmdProper capitalises, in its order.
    QList<QLineEdit*> properBoxes() const;

    std::function<bool()> okCheck_;
};
