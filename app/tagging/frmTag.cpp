/*
 * Builds the single-track tag dialog: six tag fields, three "Aa" buttons that capitalise artist,
 * track and album, buttons that fill fields from the file path, and a set of options kept in the
 * profile's Options section. The constructor builds and lays out the widgets and wires the
 * buttons. Form_Load must run next: it reads the stored options into the controls and only then
 * connects them, so each later change writes its key at once. OK may capitalise the boxes and ask
 * the caller's check before hiding the dialog. Cancel, the close box and Escape all end in
 * cmdCancel_Click.
 */
#include "app/tagging/frmTag.h"

#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "app/shell/modOptions.h"
#include "app/tagging/FormControls.h"
#include "app/tagging/TagEditRules.h"
#include "common/clsAPIControl.h"
#include "common/clsFormProfile.h"
#include "common/clsProfile.h"
#include "common/clsString.h"
#include "platform/core/Flags.h"
#include "platform/ui/ControlArray.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

using formcontrols::button;
using formcontrols::named;
using formcontrols::textBox;

namespace {

// Profile section that Form_Load reads every option from and writeOption writes every option to.
const QString kOptions = u"Options"_s;
// Length cap for the text boxes; the year box takes 4 and the separator box 1.
constexpr int kLongestText = 255;

// Options are stored as the text "1" or "0", which is what Form_Load later reads through
// IsOptionOn.
QString checkValue(const QCheckBox* box) { return box->isChecked() ? u"1"_s : u"0"_s; }

// A new clsProfile is made for every write, so each change reaches the profile on its own, with no
// save step.
void writeOption(const QString& key, const QString& value) { clsProfile().SetINIString(QString(), kOptions, key, value); }

} // namespace

frmTag::frmTag(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmTag"_s);
    setWindowTitle(u"Properties"_s);

    Label1 = named(new QLabel(u"File:"_s), u"Label1"_s);
    txtFileName = named(new QLineEdit, u"txtFileName"_s);

    fraTag = named(new QGroupBox(u"Tag Properties:"_s), u"fraTag"_s);
    lblArtist = named(new QLabel(u"Artist:"_s), u"lblArtist"_s);
    txtArtist = textBox(u"txtArtist"_s, kLongestText);
    txtArtistOld = textBox(u"txtArtistOld"_s, kLongestText);
    lblTrack = named(new QLabel(u"Track:"_s), u"lblTrack"_s);
    txtTrack = textBox(u"txtTrack"_s, kLongestText);
    txtTrackOld = textBox(u"txtTrackOld"_s, kLongestText);
    lblAlbum = named(new QLabel(u"Album:"_s), u"lblAlbum"_s);
    txtAlbum = textBox(u"txtAlbum"_s, kLongestText);
    txtAlbumOld = textBox(u"txtAlbumOld"_s, kLongestText);
    lblYear = named(new QLabel(u"Year:"_s), u"lblYear"_s);
    txtYear = textBox(u"txtYear"_s, 4);
    lblGenre = named(new QLabel(u"Genre:"_s), u"lblGenre"_s);
    cboGenre = named(new QComboBox, u"cboGenre"_s);
    lblComment = named(new QLabel(u"Comment:"_s), u"lblComment"_s);
    txtComment = textBox(u"txtComment"_s, kLongestText);
    // Indices 0 to 2 match properBoxes, so cmdProper(n) capitalises the box in row n.
    for (int index = 0; index < 3; ++index)
        cmdProper.append(button(u"cmdProper"_s, u"Aa"_s, index));

    auto* fields = new QGridLayout(fraTag);
    const QList<QLabel*> labels{lblArtist, lblTrack, lblAlbum, lblYear, lblGenre, lblComment};
    const QList<QWidget*> edits{txtArtist, txtTrack, txtAlbum, txtYear, cboGenre, txtComment};
    // Rows 0 to 5 pair each label with its edit; both lists must stay the same length and in the
    // same order.
    for (int row = 0; row < labels.size(); ++row) {
        fields->addWidget(labels.at(row), row, 0);
        fields->addWidget(edits.at(row), row, 1);
    }
    // Rows 0 to 2 also get an "Aa" button in column 2 and the read-only opening value in column 3,
    // next to the box it belongs to.
    const QList<QLineEdit*> opening{txtArtistOld, txtTrackOld, txtAlbumOld};
    for (int row = 0; row < 3; ++row) {
        fields->addWidget(cmdProper.at(row), row, 2);
        fields->addWidget(opening.at(row), row, 3);
    }

    // "&&" shows as one ampersand rather than marking an access key.
    fraDerive = named(new QGroupBox(u"Derive Artist &&Track From Filename"_s), u"fraDerive"_s);
    // Indices 0 to 3 are the cases of cmdSetFields_Click; "&Go" (3) splits the file name into
    // artist and track.
    const QStringList setCaptions{u"Set Artist To Folder"_s, u"Set Album To Folder"_s, u"Set Track To Filename"_s,
                                  u"&Go"_s};
    for (int index = 0; index < setCaptions.size(); ++index)
        cmdSetFields.append(button(u"cmdSetFields"_s, setCaptions.at(index), index));
    for (const QString& caption : {u"Artist then Track"_s, u"Track then Artist"_s}) {
        // Both radio buttons share the name optAT and take index 0 then 1 from the list size;
        // index 1, "Track then Artist", is the one cmdSetFields_Click reads.
        auto* option = named(new QRadioButton(caption), u"optAT"_s);
        platform::setControlArrayIndex(option, static_cast<int>(optAT.size()));
        optAT.append(option);
    }
    chkStripTrackNo = named(new QCheckBox(u"Strip Track No."_s), u"chkStripTrackNo"_s);
    Label2 = named(new QLabel(u"Sep. Character:"_s), u"Label2"_s);
    txtSepChar = textBox(u"txtSepChar"_s, 1);
    // Wide enough for about four capital letters, although only one character can be typed.
    txtSepChar->setMaximumWidth(txtSepChar->fontMetrics().horizontalAdvance(u'W') * 4);
    auto* divider = named(new QFrame, u"Frame1"_s);
    divider->setFrameShape(QFrame::HLine);

    auto* derive = new QGridLayout(fraDerive);
    derive->addWidget(cmdSetFields.at(0), 0, 0);
    derive->addWidget(cmdSetFields.at(1), 0, 1);
    derive->addWidget(cmdSetFields.at(2), 0, 2);
    // The line spans all three columns and separates the folder and file-name buttons from the
    // split controls below it.
    derive->addWidget(divider, 1, 0, 1, 3);
    derive->addWidget(optAT.at(0), 2, 0);
    derive->addWidget(optAT.at(1), 2, 1);
    derive->addWidget(cmdSetFields.at(3), 2, 2);
    derive->addWidget(chkStripTrackNo, 3, 0);
    auto* separator = new QHBoxLayout;
    separator->addWidget(Label2);
    separator->addWidget(txtSepChar);
    separator->addStretch();
    derive->addLayout(separator, 3, 1);

    chkAutoCapitalise = named(new QCheckBox(u"Auto Capitalise On Save"_s), u"chkAutoCapitalise"_s);
    chkAutoCapitaliseUpper = named(new QCheckBox(u"Auto Capitalise If All Upper Case"_s), u"chkAutoCapitaliseUpper"_s);
    chkSetAttrNormal = named(new QCheckBox(u"Allow change to ReadOnly File"_s), u"chkSetAttrNormal"_s);
    cmdOK = named(new QPushButton(u"&OK"_s), u"cmdOK"_s);
    // Enter presses OK; Cancel is kept from becoming the default while it has focus.
    cmdOK->setDefault(true);
    cmdCancel = named(new QPushButton(u"&Cancel"_s), u"cmdCancel"_s);
    cmdCancel->setAutoDefault(false);
    // Hidden label whose text starts out non-empty; cmdCancel_Click clears it, and OK leaves it as
    // it is.
    lblCancelFlag = named(new QLabel(u"lblCancelFlag"_s), u"lblCancelFlag"_s);
    lblCancelFlag->hide();

    auto* file = new QHBoxLayout;
    file->addWidget(Label1);
    file->addWidget(txtFileName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkSetAttrNormal);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(file);
    column->addWidget(fraTag);
    column->addWidget(fraDerive);
    column->addWidget(chkAutoCapitalise);
    column->addWidget(chkAutoCapitaliseUpper);
    column->addLayout(buttons);
    column->addWidget(lblCancelFlag);
    // The dialog is held at its layout's size hint, so the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Links each adjacent pair, giving a chain from artist to Cancel that skips the file name and
    // opening-value boxes.
    QWidget* order[] = {txtArtist, txtTrack, txtAlbum, txtYear, cboGenre, txtComment, cmdOK, cmdCancel};
    for (std::size_t at = 1; at < std::size(order); ++at)
        setTabOrder(order[at - 1], order[at]);
    // The keyboard starts where the tab order does, not in the file name box above it.
    txtArtist->setFocus();

    // Each lambda captures its own index, so one handler serves every button in the array.
    for (int index = 0; index < cmdProper.size(); ++index)
        connect(cmdProper.at(index), &QPushButton::clicked, this, [this, index] { cmdProper_Click(index); });
    for (int index = 0; index < cmdSetFields.size(); ++index)
        connect(cmdSetFields.at(index), &QPushButton::clicked, this, [this, index] { cmdSetFields_Click(index); });
    connect(cmdOK, &QPushButton::clicked, this, &frmTag::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTag::cmdCancel_Click);
}

void frmTag::Form_Load()
{
    // Borrows the main window's icon only when that window exists.
    if (modMain::frmMDIMain)
        setWindowIcon(modMain::frmMDIMain->windowIcon());
    // The order below matters: every control is set before connectSettings runs, so loading writes
    // nothing back.
    clsFormProfile().FormCentre(this);
    const clsAPIControl control;
    for (QLineEdit* box : {txtArtistOld, txtTrackOld, txtAlbumOld, txtFileName})
        control.SetTextBoxReadOnly(box, platform::kTrue);
    chkAutoCapitaliseUpper->setEnabled(false);

    const auto isOn = [](const QString& key) { return modOptions::IsOptionOn(kOptions, key); };
    chkAutoCapitalise->setChecked(isOn(u"AutoCapitalise"_s));
    // Set before the upper-case box is checked, so that box stays disabled when Auto Capitalise is
    // off even if its own setting is on.
    chkAutoCapitaliseUpper->setEnabled(chkAutoCapitalise->isChecked());
    chkAutoCapitaliseUpper->setChecked(isOn(u"AutoCapitaliseUpper"_s));
    chkSetAttrNormal->setChecked(isOn(u"SetAttrNormal"_s));
    chkStripTrackNo->setChecked(isOn(u"StripTrackNo"_s));
    txtSepChar->setText(clsProfile().GetINIString(QString(), kOptions, u"StripTrackSepChar"_s));
    // A stored number that names no option leaves both clear.
    const std::int16_t order = modOptions::GetOptionInt16(kOptions, u"ArtistTrack"_s);
    // Only 0 and 1 pick a button; for example a stored 5 or -1 checks neither.
    if (order >= 0 && order < optAT.size())
        optAT.at(order)->setChecked(true);
    // Connected only now, so that showing the settings writes none of them back.
    connectSettings();
}

void frmTag::connectSettings()
{
    connect(chkAutoCapitalise, &QCheckBox::toggled, this, &frmTag::chkAutoCapitalise_Click);
    connect(chkAutoCapitaliseUpper, &QCheckBox::toggled, this, &frmTag::chkAutoCapitaliseUpper_Click);
    connect(chkSetAttrNormal, &QCheckBox::toggled, this, &frmTag::chkSetAttrNormal_Click);
    connect(chkStripTrackNo, &QCheckBox::toggled, this, &frmTag::chkStripTrackNo_Click);
    connect(txtSepChar, &QLineEdit::textChanged, this, &frmTag::txtSepChar_Change);
    for (int index = 0; index < optAT.size(); ++index) {
        // A radio change toggles both buttons (one off, one on), so only the newly chosen one
        // writes, giving one write per choice.
        connect(optAT.at(index), &QRadioButton::toggled, this, [this, index](bool chosen) {
            if (chosen)
                optAT_Click(index);
        });
    }
}

void frmTag::chkAutoCapitalise_Click()
{
    // The upper-case option only applies while Auto Capitalise is on, so its box is enabled to
    // match on every change.
    chkAutoCapitaliseUpper->setEnabled(chkAutoCapitalise->isChecked());
    writeOption(u"AutoCapitalise"_s, checkValue(chkAutoCapitalise));
}

void frmTag::chkAutoCapitaliseUpper_Click()
{
    writeOption(u"AutoCapitaliseUpper"_s, checkValue(chkAutoCapitaliseUpper));
}

void frmTag::chkSetAttrNormal_Click() { writeOption(u"SetAttrNormal"_s, checkValue(chkSetAttrNormal)); }

void frmTag::chkStripTrackNo_Click() { writeOption(u"StripTrackNo"_s, checkValue(chkStripTrackNo)); }

// Stores the index as text, the same number Form_Load reads back to pick the button.
void frmTag::optAT_Click(int Index) { writeOption(u"ArtistTrack"_s, QString::number(Index)); }

// Fires on each edit, including clearing the box, so an empty separator is stored as well.
void frmTag::txtSepChar_Change() { writeOption(u"StripTrackSepChar"_s, txtSepChar->text()); }

QList<QLineEdit*> frmTag::properBoxes() const { return {txtArtist, txtTrack, txtAlbum}; }

void frmTag::cmdProper_Click(int Index)
{
    const QList<QLineEdit*> boxes = properBoxes();
    // An index outside 0 to 2 does nothing.
    if (Index < 0 || Index >= boxes.size())
        return;
    QLineEdit* box = boxes.at(Index);
    // The upper-case check box becomes the flag argument; the box text is replaced with whatever
    // Proper returns.
    box->setText(clsString().Proper(box->text(), platform::toFlag(chkAutoCapitaliseUpper->isChecked()), u"("_s));
}

void frmTag::cmdSetFields_Click(int Index)
{
    // Every case works from the file name box; the strip option and separator only affect cases 2
    // and 3.
    const QString path = txtFileName->text();
    const bool strip = chkStripTrackNo->isChecked();
    switch (Index) {
    case 0: txtArtist->setText(TagEditRules::FolderName(path)); break;
    case 1: txtAlbum->setText(TagEditRules::FolderName(path)); break;
    case 2: txtTrack->setText(TagEditRules::TrackFromFileName(path, strip, txtSepChar->text())); break;
    case 3: {
        const TagEditRules::ArtistTrack parts =
            TagEditRules::SplitFileName(path, strip, txtSepChar->text(), optAT.at(1)->isChecked());
        txtArtist->setText(parts.artist);
        txtTrack->setText(parts.track);
        break;
    }
    default: break;
    }
}

void frmTag::cmdOK_Click()
{
    // The typed text is kept before capitalising so a refused check can put it back; for example
    // "the beatles" returns unchanged even if Proper has altered it.
    const QList<QLineEdit*> capitalised = properBoxes();
    QStringList typed;
    for (const QLineEdit* box : capitalised)
        typed.append(box->text());
    if (chkAutoCapitalise->isChecked()) {
        // Clicking runs cmdProper_Click for indices 0 to 2, so capitalising follows the same path
        // as the "Aa" buttons.
        for (QPushButton* proper : cmdProper)
            proper->click();
    }
    // With no check set, OK always hides the dialog.
    if (okCheck_ && !okCheck_()) {
        for (qsizetype at = 0; at < capitalised.size(); ++at)
            capitalised.at(at)->setText(typed.at(at));
        return;
    }
    // Hidden, not accepted, so lblCancelFlag keeps its text and the caller can tell OK from
    // Cancel.
    hide();
}

void frmTag::cmdCancel_Click()
{
    lblCancelFlag->clear();
    // Uses hide() rather than reject(), because reject() presses Cancel and would call back into
    // this method.
    hide();
}

void frmTag::Form_QueryUnload(std::int16_t& Cancel, std::int16_t UnloadMode)
{
    // Other unload modes leave Cancel as the caller passed it.
    if (UnloadMode != kFromControlMenu)
        return;
    Cancel = 1;
    cmdCancel->click();
}

void frmTag::closeEvent(QCloseEvent* event)
{
    std::int16_t cancel = 0;
    // Always passes the control-menu mode, so every close request sets cancel, is ignored, and
    // presses Cancel instead.
    Form_QueryUnload(cancel, kFromControlMenu);
    if (cancel != 0)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void frmTag::reject() { cmdCancel->click(); }
