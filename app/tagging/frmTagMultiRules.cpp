/*
 * Loads, saves and enforces the rules of the multi-tag dialog's controls, and passes its
 * operations on. Form_Load prepares the list, genres and read-only boxes, then LoadOptions fills
 * the controls from section "MultiTag" with bLoading set. connectSettings writes each later text
 * or check change straight back to that section. connectRules ties the Upper boxes to their
 * AutoCap boxes and Artist and Album to their Set boxes, wires the token, folder and menu buttons,
 * and sends the "Go" buttons to the MultiOp methods. Each MultiOp builds a new MultiTagOps over
 * the dialog's list, given a fresh Options() snapshot.
 */
#include "app/tagging/FolderStructure.h"
#include "app/tagging/MultiTagOps.h"
#include "app/tagging/NameFormat.h"
#include "app/tagging/frmTagMulti.h"

#include "app/shell/frmMDIMain.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "app/shell/TrackListColumns.h"
#include "common/clsAPIControl.h"
#include "common/clsFile.h"
#include "common/clsFormProfile.h"
#include "common/clsListView.h"
#include "common/clsMenu.h"
#include "common/clsMessage.h"
#include "common/clsProfile.h"
#include "mp3/clsMP3Tag.h"
#include "platform/core/CurrentError.h"
#include "platform/core/Flags.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/WindowHandle.h"
#include "platform/ui/clsFileDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

// Every setting this file reads or writes lives under this one section.
const QString kSection = u"MultiTag"_s;
const QString kSource = u"frmTagMulti"_s;
// The mouse button code of the right button.
constexpr int kRightButton = 2;

// Reads and writes in this file all pass the same empty first argument and kSection, so a key
// names exactly one stored setting.
QString setting(const QString& key) { return clsProfile().GetINIString(QString(), kSection, key); }

// A check box's setting holds the number of its state; an empty one is unticked.
bool isTicked(const QString& key) { return setting(key).toInt() != 0; }

// Stores "1" or "0", which isTicked reads back through toInt: "1" is ticked, while "0" or an empty
// value is unticked.
QString checkValue(const QCheckBox* box) { return box->isChecked() ? u"1"_s : u"0"_s; }

} // namespace

void frmTagMulti::Form_Load()
{
    if (modMain::frmMDIMain)
        setWindowIcon(modMain::frmMDIMain->windowIcon());
    clsFormProfile().FormCentre(this);
    modListView::InitMP3LVWColumns(lvwMP3TagMulti);
    // No genre until one is chosen: an empty genre keeps each file's own.
    clsMP3Tag().FillMP3GenreCombo(cboGenre);
    const clsAPIControl control;
    control.SetTextBoxReadOnly(txtFolder, kTrue);
    control.SetTextBoxReadOnly(txtFolderStructure, kTrue);
    // Both Upper boxes start disabled, which matches an unticked AutoCap box.
    chkTagAutoCapUpper->setEnabled(false);
    chkFileAutoCapUpper->setEnabled(false);
    LoadOptions();
    // raise() lifts each close button above its sibling widgets, so no page content covers it.
    for (QPushButton* close : cmdClose)
        close->raise();
}

void frmTagMulti::LoadOptions()
{
    // The setText and setChecked calls below emit textChanged and toggled. The handlers from
    // connectSettings see bLoading and skip their write; without this, chkFolderRoot's handler
    // would click cmdFolderStructureClear and replace the structure loaded just before it.
    bLoading = true;
    // Keys are numbered from 1 (SetTag1, SetTag2, ...) while the list is indexed from 0;
    // connectSettings uses the same numbering.
    for (int index = 1; index <= chkSetTag.size(); ++index)
        chkSetTag.at(index - 1)->setChecked(isTicked(u"SetTag"_s + QString::number(index)));
    txtTagFormat->setText(setting(u"TagFormat"_s));
    chkTagConfirm->setChecked(isTicked(u"TagConfirm"_s));
    txtTagFormatSepChar->setText(setting(u"TagFormatSepChar"_s));
    chkTagAutoCap->setChecked(isTicked(u"TagAutoCap"_s));
    chkTagAutoCapUpper->setChecked(isTicked(u"TagAutoCapUpper"_s));
    txtFileFormat->setText(setting(u"FileFormat"_s));
    chkFileConfirm->setChecked(isTicked(u"FileConfirm"_s));
    txtFileFormatSepChar->setText(setting(u"FileFormatSepChar"_s));
    txtFileFormatRepChar->setText(setting(u"FileFormatRepChar"_s));
    chkFileAutoCap->setChecked(isTicked(u"FileAutoCap"_s));
    chkFileAutoCapUpper->setChecked(isTicked(u"FileAutoCapUpper"_s));
    chkNoThe->setChecked(isTicked(u"NoThe"_s));
    chkFileRetainTrackNo->setChecked(isTicked(u"FileRetainTrackNo"_s));
    txtFolderStructure->setText(setting(u"FolderStructure"_s));
    chkFolderRoot->setChecked(isTicked(u"UseFolderRoot"_s));
    txtFolder->setText(setting(u"Folder"_s));
    // Runs after both formats and the structure are loaded, so each button's state matches the
    // loaded text.
    EnableTokenButtons();
    // File names never take "[01]": a file's own number is kept by its own option.
    cmdFileFormat.at(NameFormat::kTrackNo)->hide();
    // From here on, every control change is written to the settings.
    bLoading = false;
}

// A token button stays enabled only while its token is absent from its format, compared without
// regard to case, so no token can go in twice. For example, once the album token is in
// txtFolderStructure, folder button 1 is disabled.
void frmTagMulti::EnableTokenButtons()
{
    // Both lists are indexed by token number, so each must hold at least kTokens buttons in
    // NameFormat's token order.
    for (std::int16_t token = 0; token < NameFormat::kTokens; ++token) {
        const QString& text = NameFormat::aToken(token);
        cmdTagFormat.at(token)->setEnabled(!txtTagFormat->text().contains(text, Qt::CaseInsensitive));
        cmdFileFormat.at(token)->setEnabled(!txtFileFormat->text().contains(text, Qt::CaseInsensitive));
    }
    const QString structure = txtFolderStructure->text();
    // Folder button 0 is the artist level and button 1 the album level, the same mapping
    // cmdFolderStructure_Click uses.
    cmdFolderStructure.at(0)->setEnabled(
        !structure.contains(NameFormat::aToken(NameFormat::kArtist), Qt::CaseInsensitive));
    cmdFolderStructure.at(1)->setEnabled(
        !structure.contains(NameFormat::aToken(NameFormat::kAlbum), Qt::CaseInsensitive));
}

// Read from the controls at each call, so an operation uses what the pages show at that moment.
// This includes boxes such as Artist, Album, Year, Genre and Comment, which connectSettings never
// stores.
MultiTagOptions frmTagMulti::Options() const
{
    MultiTagOptions options;
    options.tagFormat = txtTagFormat->text();
    options.tagAutoCap = chkTagAutoCap->isChecked();
    options.tagAutoCapUpper = chkTagAutoCapUpper->isChecked();
    options.tagConfirm = chkTagConfirm->isChecked();
    // The size of options.setTag sets the count, and box at of chkSetTag fills entry at.
    for (std::size_t at = 0; at < options.setTag.size(); ++at)
        options.setTag.at(at) = chkSetTag.at(static_cast<qsizetype>(at))->isChecked();
    options.noThe = chkNoThe->isChecked();
    options.artist = txtArtist->text();
    options.album = txtAlbum->text();
    options.year = txtYear->text();
    options.genre = cboGenre->currentText();
    options.comment = txtComment->text();
    options.setArtistToFolder = chkSetArtistToFolder->isChecked();
    options.setAlbumToFolder = chkSetAlbumToFolder->isChecked();
    options.fileFormatSepChar = txtFileFormatSepChar->text();
    options.fileFormatRepChar = txtFileFormatRepChar->text();
    options.fileConfirm = chkFileConfirm->isChecked();
    options.fileAutoCap = chkFileAutoCap->isChecked();
    options.fileAutoCapUpper = chkFileAutoCapUpper->isChecked();
    options.fileRetainTrackNo = chkFileRetainTrackNo->isChecked();
    options.removeText = txtRemoveText->text();
    options.replaceText = txtReplaceText->text();
    options.removeTextIgnoreCase = chkRemoveTextIgnoreCase->isChecked();
    return options;
}

// Nothing is kept between operations: each call builds its MultiTagOps from the list, the window
// handle and the current Options().
void frmTagMulti::MultiOpSetTags() { MultiTagOps(lvwMP3TagMulti, platform::windowHandle(this)).MultiOpSetTags(Options()); }

// The caller picks the source of the text: the file format, the remove text or the folder
// structure, as wired in connectRules.
void frmTagMulti::MultiOpSetFiles(const QLineEdit* txtFormat, std::int16_t nOp)
{
    MultiTagOps(lvwMP3TagMulti, platform::windowHandle(this)).MultiOpSetFiles(txtFormat->text(), nOp, Options());
}

void frmTagMulti::MultiOpSetTagOther(std::int16_t nOp)
{
    MultiTagOps(lvwMP3TagMulti, platform::windowHandle(this)).MultiOpSetTagOther(nOp, Options());
}

// These keys must match those in LoadOptions key for key; otherwise a setting would load from one
// key and save to another.
void frmTagMulti::connectSettings()
{
    const QList<std::pair<QLineEdit*, QString>> texts{
        {txtTagFormat, u"TagFormat"_s},           {txtTagFormatSepChar, u"TagFormatSepChar"_s},
        {txtFileFormat, u"FileFormat"_s},         {txtFileFormatSepChar, u"FileFormatSepChar"_s},
        {txtFileFormatRepChar, u"FileFormatRepChar"_s}, {txtFolderStructure, u"FolderStructure"_s},
        {txtFolder, u"Folder"_s}};
    for (const auto& [box, key] : texts) {
        // key is captured by value because texts is a local list that is gone once connectSettings
        // returns.
        connect(box, &QLineEdit::textChanged, this, [this, key](const QString& text) {
            if (!bLoading)
                clsProfile().SetINIString(QString(), kSection, key, text);
        });
    }
    QList<std::pair<QCheckBox*, QString>> boxes{
        {chkTagConfirm, u"TagConfirm"_s},           {chkTagAutoCap, u"TagAutoCap"_s},
        {chkTagAutoCapUpper, u"TagAutoCapUpper"_s}, {chkNoThe, u"NoThe"_s},
        {chkFileConfirm, u"FileConfirm"_s},         {chkFileAutoCap, u"FileAutoCap"_s},
        {chkFileAutoCapUpper, u"FileAutoCapUpper"_s}, {chkFileRetainTrackNo, u"FileRetainTrackNo"_s}};
    // Adds the SetTag keys with the same 1-based numbering as LoadOptions.
    for (int index = 1; index <= chkSetTag.size(); ++index)
        boxes.append({chkSetTag.at(index - 1), u"SetTag"_s + QString::number(index)});
    for (const auto& [box, key] : boxes) {
        // The handler reads the box itself through checkValue and ignores toggled's argument, so
        // the stored value is always "1" or "0".
        connect(box, &QCheckBox::toggled, this, [this, box, key] {
            if (!bLoading)
                clsProfile().SetINIString(QString(), kSection, key, checkValue(box));
        });
    }
    // The root changes what the structure starts from, so the structure starts again.
    connect(chkFolderRoot, &QCheckBox::toggled, this, [this] {
        // While loading, the root is neither saved nor allowed to rebuild the structure.
        if (bLoading)
            return;
        clsProfile().SetINIString(QString(), kSection, u"UseFolderRoot"_s, checkValue(chkFolderRoot));
        // click() runs cmdFolderStructureClear_Click through its connection. That rebuilds the
        // structure from the new root, and the structure box's textChanged then saves the result.
        cmdFolderStructureClear->click();
    });
}

void frmTagMulti::connectRules()
{
    connect(chkTagAutoCap, &QCheckBox::toggled, chkTagAutoCapUpper, &QWidget::setEnabled);
    connect(chkFileAutoCap, &QCheckBox::toggled, chkFileAutoCapUpper, &QWidget::setEnabled);
    for (QCheckBox* box : chkSetTag)
        connect(box, &QCheckBox::toggled, this, &frmTagMulti::ApplySetTagRules);
    // Runs once now, so the Artist, Album and NoThe boxes match the check states present when the
    // rules are connected.
    ApplySetTagRules();

    for (QPushButton* token : cmdTagFormat) {
        connect(token, &QPushButton::clicked, this, [this, token] {
            SetFormat(token, txtTagFormat, txtTagFormatSepChar);
            // Disabled straight after insertion, which is the same state EnableTokenButtons would
            // give once the token is in the text.
            token->setEnabled(false);
        });
    }
    for (QPushButton* token : cmdFileFormat) {
        connect(token, &QPushButton::clicked, this, [this, token] {
            SetFormat(token, txtFileFormat, txtFileFormatSepChar);
            token->setEnabled(false);
        });
    }
    // Clearing the box also emits textChanged, which stores the empty format.
    connect(cmdTagClear, &QPushButton::clicked, this, [this] {
        txtTagFormat->clear();
        for (QPushButton* token : cmdTagFormat)
            token->setEnabled(true);
    });
    connect(cmdFileClear, &QPushButton::clicked, this, [this] {
        txtFileFormat->clear();
        // Only tokens from kTrack to the end are re-enabled here; any token index below kTrack
        // keeps its current state.
        for (std::int16_t token = NameFormat::kTrack; token < NameFormat::kTokens; ++token)
            cmdFileFormat.at(token)->setEnabled(true);
    });
    for (int index = 0; index < cmdFolderStructure.size(); ++index)
        connect(cmdFolderStructure.at(index), &QPushButton::clicked, this, [this, index] { cmdFolderStructure_Click(index); });
    connect(cmdFolderStructureClear, &QPushButton::clicked, this, &frmTagMulti::cmdFolderStructureClear_Click);
    connect(cmdGetFolder, &QPushButton::clicked, this, &frmTagMulti::cmdGetFolder_Click);
    for (QPushButton* close : cmdClose)
        connect(close, &QPushButton::clicked, this, &QDialog::close);
    // MouseUp carries four values, and only the button is used.
    connect(lvwMP3TagMulti, &platform::ListViewControl::MouseUp, this,
            [this](int Button, int, int, int) { lvwMP3TagMulti_MouseUp(Button); });

    connect(cmdGoTagFromFileName, &QPushButton::clicked, this, &frmTagMulti::MultiOpSetTags);
    connect(chkSetTagToFolder, &QPushButton::clicked, this, [this] { MultiOpSetTagOther(MultiTagOps::kTagsFromFolder); });
    // The button's position is passed as the operation code, so the order of cmdGoTagOtherOp must
    // follow MultiTagOps' codes.
    for (int index = 0; index < cmdGoTagOtherOp.size(); ++index) {
        connect(cmdGoTagOtherOp.at(index), &QPushButton::clicked, this,
                [this, index] { MultiOpSetTagOther(static_cast<std::int16_t>(index)); });
    }
    connect(cmdGoFilenameFromTag, &QPushButton::clicked, this,
            [this] { MultiOpSetFiles(txtFileFormat, MultiTagOps::kNameFromTags); });
    connect(cmdRemoveText, &QPushButton::clicked, this, [this] { MultiOpSetFiles(txtRemoveText, MultiTagOps::kRemoveText); });
    connect(cmdGoStripFileTrackNo, &QPushButton::clicked, this,
            [this] { MultiOpSetFiles(txtFileFormat, MultiTagOps::kStripTrackNo); });
    connect(cmdGoCreateFolder, &QPushButton::clicked, this,
            [this] { MultiOpSetFiles(txtFolderStructure, MultiTagOps::kFolderFromTags); });
}

// Ticking Set Artist (index 1) makes txtArtist read-only and enables chkNoThe, and ticking Set
// Album (index 2) makes txtAlbum read-only; unticking undoes both. Index 0 has no rule here.
void frmTagMulti::ApplySetTagRules()
{
    const clsAPIControl control;
    control.SetTextBoxReadOnly(txtArtist, platform::toFlag(chkSetTag.at(1)->isChecked()));
    control.SetTextBoxReadOnly(txtAlbum, platform::toFlag(chkSetTag.at(2)->isChecked()));
    chkNoThe->setEnabled(chkSetTag.at(1)->isChecked());
}

void frmTagMulti::SetFormat(QPushButton* cmdToken, QLineEdit* txtFormat, const QLineEdit* txtSep)
{
    try {
        // The token number is the button's index in its control array, or -1 when the button is
        // not found there.
        const auto token = static_cast<std::int16_t>(platform::controlArrayIndex(cmdToken).value_or(-1));
        // If NameFormat::SetFormat throws, setText is never reached, so the format is unchanged
        // and the error is reported under kSource.
        txtFormat->setText(NameFormat::SetFormat(token, txtFormat->text(), txtSep->text()));
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"SetFormat"_s);
    }
}

// Trace with the root unticked and an empty box: the text becomes cCurrentFolder() + tail. The
// tail is then cut off, and "/", the artist token and the tail are appended. A later album click
// appends "/" and the album token before the tail in the same way.
void frmTagMulti::cmdFolderStructure_Click(int Index)
{
    QString structure = txtFolderStructure->text();
    // An empty structure starts from its root, so that the first level never lands at the
    // top of the file system.
    if (structure.isEmpty()) {
        const QString folder = txtFolder->text();
        // The root folder is used only when it is ticked and txtFolder is not empty; in every
        // other case the structure starts from the current folder.
        structure = (chkFolderRoot->isChecked() && !folder.isEmpty() ? folder : FolderStructure::cCurrentFolder())
                    + FolderStructure::cFileTail();
    }
    // The tail is cut off so the new level goes in before it, and the tail ends the text exactly
    // once.
    if (structure.endsWith(FolderStructure::cFileTail()))
        structure.chop(FolderStructure::cFileTail().size());
    const auto token = Index == 0 ? NameFormat::kArtist : NameFormat::kAlbum;
    txtFolderStructure->setText(structure + u'/' + NameFormat::aToken(token) + FolderStructure::cFileTail());
    // This button stays disabled until cmdFolderStructureClear_Click enables every level again.
    cmdFolderStructure.at(Index)->setEnabled(false);
}

// With the root unticked, the structure restarts from the current folder. With it ticked, the
// structure restarts from txtFolder only if that folder exists; otherwise the text is kept, but
// the level buttons are still enabled again.
void frmTagMulti::cmdFolderStructureClear_Click()
{
    if (!chkFolderRoot->isChecked()) {
        txtFolderStructure->setText(FolderStructure::cCurrentFolder() + FolderStructure::cFileTail());
    } else if (platform::isSet(clsFile().IsExistingDir(txtFolder->text(), kTrue))) {
        txtFolderStructure->setText(txtFolder->text() + FolderStructure::cFileTail());
    }
    for (QPushButton* level : cmdFolderStructure)
        level->setEnabled(true);
}

void frmTagMulti::cmdGetFolder_Click()
{
    QString folder = txtFolder->text();
    // BrowseFolder opens at the current folder and writes the choice back into folder; an empty
    // result ends the click with nothing changed.
    clsFileDialog().BrowseFolder(platform::windowHandle(this), u"Create Folder Structure Under..."_s, folder, 0);
    if (folder.isEmpty())
        return;
    // The root folder "/" keeps its one separator.
    if (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    txtFolder->setText(folder);
    // Rebuilds the structure from the newly chosen folder when the root is ticked.
    cmdFolderStructureClear->click();
}

void frmTagMulti::lvwMP3TagMulti_MouseUp(int Button)
{
    if (Button != kRightButton)
        return;
    // A result of 0 means no entry was picked; 1 is "Select All" and any other value is "Invert
    // Selection".
    const std::int16_t chosen = clsMenu().ShowPopUpMenu(platform::windowHandle(this), u"Select All|Invert Selection"_s);
    const std::int32_t rows = lvwMP3TagMulti->ListItems().Count();
    if (chosen == 0 || rows == 0)
        return;
    // 1 selects, 3 toggles.
    const std::int16_t how = chosen == 1 ? 1 : 3;
    // Applies to every row, 1 through rows, of the dialog's own list.
    clsListView().SelectLVWRows(lvwMP3TagMulti, 1, rows, how, kTrue, kTrue);
}

void frmTagMulti::done(int result)
{
    const clsListView lists;
    // The profile is stored before LVWClear and QDialog::done, so it records the list as the user
    // left it.
    lists.SetLVWProfile(lvwMP3TagMulti);
    lists.LVWClear(lvwMP3TagMulti, kTrue, kTrue);
    QDialog::done(result);
}

bool frmTagMulti::event(QEvent* event)
{
    // This runs on every activation, not only the first.
    if (event->type() == QEvent::WindowActivate) {
        for (const int column : {TrackListColumns::kMP3ID, TrackListColumns::kRandom}) {
            // The count check skips any listed column beyond those that exist; a matching column
            // is hidden by setting its width to 0.
            if (column <= lvwMP3TagMulti->ColumnHeaders().Count())
                lvwMP3TagMulti->ColumnHeaders().Item(column)->setWidth(0);
        }
    }
    // Every event, activation included, still goes on to QDialog's own handling.
    return QDialog::event(event);
}
