/*
 * Builds the five-tab dialog for working on many tracks at once: setting tags from file or folder
 * names, renaming files from tags, and building folders from tags. Each tab page is a column of
 * group boxes with Go buttons, with the page's own Close button at the bottom right. Below the
 * tabs sit a list view and a four-panel status bar. The constructor makes the five Close buttons
 * first, because each page builder takes one by position, then builds the pages in tab order and
 * finally connects rules and settings.
 */
#include "app/tagging/frmTagMulti.h"

#include "app/tagging/FormControls.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/PanelStatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using formcontrols::button;
using formcontrols::named;
using formcontrols::textBox;

namespace {

// Length caps for the text boxes: free text, separators, and the replacement for characters not
// allowed in file names.
constexpr int kLongestText = 255;
constexpr int kSeparatorLength = 3;
constexpr int kReplacementLength = 5;
// Must equal the number of page builders, since each takes cmdClose at its own index from 0 to 4.
constexpr int kPages = 5;

// An index of -1 leaves the box outside any control array; only a value of 0 or more sets one.
QCheckBox* checkBox(const QString& name, const QString& caption, int index = -1)
{
    auto* box = named(new QCheckBox(caption), name);
    if (index >= 0)
        platform::setControlArrayIndex(box, index);
    return box;
}

// Captions made here get no object name.
QLabel* label(const QString& caption) { return new QLabel(caption); }

// A narrow box, as wide as a few letters.
QLineEdit* shortBox(const QString& name, int maxLength)
{
    QLineEdit* box = textBox(name, maxLength);
    // Fixed, so that the buttons sharing its row never squeeze it below its text.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(u'W') * (maxLength + 2));
    return box;
}

QHBoxLayout* row(const QList<QWidget*>& widgets, bool stretch = true)
{
    auto* line = new QHBoxLayout;
    for (QWidget* widget : widgets)
        line->addWidget(widget);
    // The trailing stretch pushes the row's widgets to the left.
    if (stretch)
        line->addStretch();
    return line;
}

// A page of the tabs: its frames one under another, its Close button at the bottom right.
QVBoxLayout* page(QTabWidget* tabs, const QString& caption, QPushButton* close)
{
    auto* widget = new QWidget;
    auto* column = new QVBoxLayout(widget);
    // The page is added to the tabs as soon as it is made, so tab order follows the order the
    // builders run.
    tabs->addTab(widget, caption);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    // The new column holds exactly two items, the stretch and the Close row; addFrame inserts at
    // count minus 2, so the first frame goes in at 0, the next at 1, each below the last and above
    // the stretch.
    column->addStretch();
    column->addLayout(bottom);
    return column;
}

// Frames go above the page's stretch and Close button.
void addFrame(QVBoxLayout* page, QWidget* frame) { page->insertWidget(page->count() - 2, frame); }

} // namespace

frmTagMulti::frmTagMulti(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , tabTagMulti(named(new QTabWidget, u"tabTagMulti"_s))
    , lvwMP3TagMulti(named(new platform::ListViewControl, u"lvwMP3TagMulti"_s))
    , sbrStatusBar(named(new platform::PanelStatusBar, u"sbrStatusBar"_s))
{
    setObjectName(u"frmTagMulti"_s);
    setWindowTitle(u"Multiple Tag Manipulation"_s);
    // Made before the builders, since each one reads its Close button with cmdClose.at.
    for (int index = 0; index < kPages; ++index)
        cmdClose.append(button(u"cmdClose"_s, u"&Close"_s, index));
    buildTagPage();
    buildTagOtherPage();
    buildFileFormatPage();
    buildFileOtherPage();
    buildFolderPage();

    for (const QString& key : {u"Message"_s, u"Count"_s, u"TrackTime"_s, u"Status"_s})
        sbrStatusBar->addPanel(key, platform::PanelStatusBar::PanelStyle::kText, key == u"Message"_s);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabTagMulti);
    // Stretch factor 1 gives the list view any extra height when the dialog grows.
    column->addWidget(lvwMP3TagMulti, 1);
    column->addWidget(sbrStatusBar);
    resize(760, 640);

    connectRules();
    connectSettings();
}

void frmTagMulti::buildTagPage()
{
    QVBoxLayout* tags = page(tabTagMulti, u"Set Tags (1)"_s, cmdClose.at(0));
    fraTagFromFile = named(new QGroupBox(u"Set Tags From File Names"_s), u"fraTagFromFile"_s);
    addFrame(tags, fraTagFromFile);

    txtTagFormat = textBox(u"txtTagFormat"_s, kLongestText);
    txtTagFormatSepChar = shortBox(u"txtTagFormatSepChar"_s, kSeparatorLength);
    const QStringList tokens{u"Track No."_s, u"Track"_s, u"Artist"_s, u"Album"_s};
    for (int index = 0; index < tokens.size(); ++index)
        cmdTagFormat.append(button(u"cmdTagFormat"_s, tokens.at(index), index));
    cmdTagClear = button(u"cmdTagClear"_s, u"Reset"_s);
    chkTagAutoCap = checkBox(u"chkTagAutoCap"_s, u"Auto Capitalise"_s);
    chkTagAutoCapUpper = checkBox(u"chkTagAutoCapUpper"_s, u"... Even If Upper Case"_s);
    chkTagConfirm = checkBox(u"chkTagConfirm"_s, u"Confirm Each Edit"_s);
    cmdGoTagFromFileName = button(u"cmdGoTagFromFileName"_s, u"Go"_s);
    const QStringList setCaptions{u"Set Track"_s, u"Set Artist ("_s, u"Set Album"_s};
    // Unlike the other arrays, chkSetTag starts at index 1, so chkSetTag.at(0) carries control
    // index 1 and the three run 1 to 3.
    for (int index = 1; index <= setCaptions.size(); ++index)
        chkSetTag.append(checkBox(u"chkSetTag"_s, setCaptions.at(index - 1), index));
    // Placed between "Set Artist (" and "Set Album" in the row below, its caption closes the
    // bracket the artist caption opens.
    chkNoThe = checkBox(u"chkNoThe"_s, u"Remove 'The'  )"_s);
    txtArtist = textBox(u"txtArtist"_s, kLongestText);
    txtAlbum = textBox(u"txtAlbum"_s, kLongestText);
    txtYear = shortBox(u"txtYear"_s, 4);
    cboGenre = named(new QComboBox, u"cboGenre"_s);
    txtComment = textBox(u"txtComment"_s, kLongestText);

    // Column 0 holds labels; the inputs span columns 1 to 3.
    auto* grid = new QGridLayout(fraTagFromFile);
    grid->addWidget(label(u"Expected Filename Format:"_s), 0, 0);
    grid->addWidget(txtTagFormat, 0, 1, 1, 3);
    grid->addLayout(row({label(u"Separator Character"_s), txtTagFormatSepChar, cmdTagFormat.at(0), cmdTagFormat.at(1),
                         cmdTagFormat.at(2), cmdTagFormat.at(3), cmdTagClear}),
                    1, 1, 1, 3);
    grid->addLayout(row({chkTagAutoCap, chkTagAutoCapUpper, chkTagConfirm}), 2, 1, 1, 2);
    grid->addWidget(cmdGoTagFromFileName, 2, 3);
    grid->addWidget(label(u"Set This Static Information Instead Of Above:"_s), 3, 0, 1, 4);
    grid->addLayout(row({chkSetTag.at(0), chkSetTag.at(1), chkNoThe, chkSetTag.at(2)}), 4, 1, 1, 3);
    const QList<std::pair<QString, QWidget*>> fields{{u"Artist:"_s, txtArtist}, {u"Album:"_s, txtAlbum},
                                                     {u"Year:"_s, txtYear},     {u"Genre:"_s, cboGenre},
                                                     {u"Comment:"_s, txtComment}};
    for (int at = 0; at < fields.size(); ++at) {
        // The static fields fill rows 5 to 9, below the label on row 3 and the check boxes on row
        // 4.
        grid->addWidget(label(fields.at(at).first), 5 + at, 0);
        grid->addWidget(fields.at(at).second, 5 + at, 1, 1, 3);
    }
    // Only the input column grows when the dialog is widened.
    grid->setColumnStretch(1, 1);
}

void frmTagMulti::buildTagOtherPage()
{
    QVBoxLayout* other = page(tabTagMulti, u"Set Tags (2)"_s, cmdClose.at(1));
    fraTagFromFolder = named(new QGroupBox(u"Set Tags From Folder Names"_s), u"fraTagFromFolder"_s);
    chkSetArtistToFolder = checkBox(u"chkSetArtistToFolder"_s, u"Set Artist From Folder"_s);
    chkSetAlbumToFolder = checkBox(u"chkSetAlbumToFolder"_s, u"Set Album From Folder"_s);
    // A push button, despite its name, acting as the Go button for the folder frame.
    chkSetTagToFolder = button(u"chkSetTagToFolder"_s, u"Go"_s);
    auto* folder = new QHBoxLayout(fraTagFromFolder);
    folder->addWidget(chkSetArtistToFolder);
    folder->addWidget(chkSetAlbumToFolder);
    folder->addStretch();
    folder->addWidget(chkSetTagToFolder);
    addFrame(other, fraTagFromFolder);

    // Each entry holds the address of the member to fill, so the loop below sets fraStripTrack and
    // fraAutoCap directly.
    const struct {
        QGroupBox** frame;
        QString name;
        QString caption;
        QString text;
    } frames[] = {
        {&fraStripTrack, u"fraStripTrack"_s, u"Strip Track Numbers"_s,
         u"This option will just strip the track no's from the track part of the file tag."_s},
        {&fraAutoCap, u"fraAutoCap"_s, u"Auto Capitalise"_s,
         u"Auto Capitalise the existing Track, Artist and Album tags."_s},
    };
    // The count matches the two table entries; cmdGoTagOtherOp index 0 belongs to the strip frame
    // and 1 to the capitalise frame.
    for (int index = 0; index < 2; ++index) {
        *frames[index].frame = named(new QGroupBox(frames[index].caption), frames[index].name);
        cmdGoTagOtherOp.append(button(u"cmdGoTagOtherOp"_s, u"Go"_s, index));
        auto* line = new QHBoxLayout(*frames[index].frame);
        line->addWidget(label(frames[index].text), 1);
        line->addWidget(cmdGoTagOtherOp.at(index));
        addFrame(other, *frames[index].frame);
    }
}

void frmTagMulti::buildFileFormatPage()
{
    // Mirrors the tag page: format box, separator, four token buttons with indices 0 to 3, and a
    // Reset.
    QVBoxLayout* files = page(tabTagMulti, u" Rename Files (1)"_s, cmdClose.at(2));
    fraFileFromTag = named(new QGroupBox(u"Set File Names From Tags"_s), u"fraFileFromTag"_s);
    addFrame(files, fraFileFromTag);

    txtFileFormat = textBox(u"txtFileFormat"_s, kLongestText);
    txtFileFormatSepChar = shortBox(u"txtFileFormatSepChar"_s, kSeparatorLength);
    const QStringList tokens{u"Track No."_s, u"Track"_s, u"Artist"_s, u"Album"_s};
    for (int index = 0; index < tokens.size(); ++index)
        cmdFileFormat.append(button(u"cmdFileFormat"_s, tokens.at(index), index));
    cmdFileClear = button(u"cmdFileClear"_s, u"Reset"_s);
    // The cap of 5 fits the word "space", which the hint below accepts as a replacement.
    txtFileFormatRepChar = shortBox(u"txtFileFormatRepChar"_s, kReplacementLength);
    chkFileRetainTrackNo = checkBox(u"chkFileRetainTrackNo"_s, u"Retain Files Existing Track Number"_s);
    chkFileAutoCap = checkBox(u"chkFileAutoCap"_s, u"Auto Capitalise"_s);
    chkFileAutoCapUpper = checkBox(u"chkFileAutoCapUpper"_s, u"... Even If Upper Case"_s);
    chkFileConfirm = checkBox(u"chkFileConfirm"_s, u"Confirm Each Edit"_s);
    cmdGoFilenameFromTag = button(u"cmdGoFilenameFromTag"_s, u"Go"_s);

    auto* grid = new QGridLayout(fraFileFromTag);
    grid->addWidget(label(u"Resulting Filename Format:"_s), 0, 0);
    grid->addWidget(txtFileFormat, 0, 1, 1, 2);
    grid->addLayout(row({label(u"Separator Character"_s), txtFileFormatSepChar, cmdFileFormat.at(0),
                         cmdFileFormat.at(1), cmdFileFormat.at(2), cmdFileFormat.at(3), cmdFileClear}),
                    1, 1, 1, 2);
    grid->addLayout(row({label(u"Use"_s), txtFileFormatRepChar, label(u"to replace illegal file characters."_s)}), 2,
                    1, 1, 2);
    grid->addWidget(label(u"Use the word 'space' to replace with a space. Leave blank to just remove the character."_s),
                    3, 1, 1, 2);
    grid->addWidget(chkFileRetainTrackNo, 4, 1, 1, 2);
    // The option row takes column 1 only, leaving column 2 for the Go button on the same row.
    grid->addLayout(row({chkFileAutoCap, chkFileAutoCapUpper, chkFileConfirm}), 5, 1);
    grid->addWidget(cmdGoFilenameFromTag, 5, 2);
    grid->setColumnStretch(1, 1);
}

void frmTagMulti::buildFileOtherPage()
{
    // One frame removes or replaces text in file names; the other strips track numbers from the
    // start of the name.
    QVBoxLayout* other = page(tabTagMulti, u" Rename Files (2)"_s, cmdClose.at(3));
    fraFileOther = named(new QGroupBox(u"Other File name Operations"_s), u"fraFileOther"_s);
    txtRemoveText = textBox(u"txtRemoveText"_s, kLongestText);
    chkRemoveTextIgnoreCase = checkBox(u"chkRemoveTextIgnoreCase"_s, u"IgnoreCase"_s);
    txtReplaceText = textBox(u"txtReplaceText"_s, kLongestText);
    cmdRemoveText = button(u"cmdRemoveText"_s, u"Go"_s);
    auto* grid = new QGridLayout(fraFileOther);
    grid->addWidget(label(u"Remove/Replace This Text From Filename:"_s), 0, 0, 1, 2);
    grid->addWidget(txtRemoveText, 1, 0);
    grid->addWidget(chkRemoveTextIgnoreCase, 1, 1);
    grid->addWidget(label(u"Replace With This Text: (Leave blank to just remove text)"_s), 2, 0, 1, 2);
    grid->addWidget(txtReplaceText, 3, 0);
    grid->addWidget(cmdRemoveText, 3, 1);
    // The text boxes in column 0 take the extra width; the check box and Go stay narrow in column
    // 1.
    grid->setColumnStretch(0, 1);
    addFrame(other, fraFileOther);

    fraFileStripTrack = named(new QGroupBox(u"Strip Track Numbers"_s), u"fraFileStripTrack"_s);
    cmdGoStripFileTrackNo = button(u"cmdGoStripFileTrackNo"_s, u"Go"_s);
    auto* strip = new QHBoxLayout(fraFileStripTrack);
    strip->addWidget(label(u"This option will just strip the track no's from the begining of the filename."_s), 1);
    strip->addWidget(cmdGoStripFileTrackNo);
    addFrame(other, fraFileStripTrack);
}

void frmTagMulti::buildFolderPage()
{
    QVBoxLayout* folders = page(tabTagMulti, u"Create Folders"_s, cmdClose.at(4));
    fraFolders = named(new QGroupBox(u"Build Folder Structure From Tags"_s), u"fraFolders"_s);
    chkFolderRoot = checkBox(u"chkFolderRoot"_s, u"Create folders in ...."_s);
    // Folder paths and the structure text get a much larger cap than the 255 used for tag text.
    txtFolder = textBox(u"txtFolder"_s, 0x7fff);
    cmdGetFolder = button(u"cmdGetFolder"_s, u"..."_s);
    txtFolderStructure = textBox(u"txtFolderStructure"_s, 0x7fff);
    const QStringList levels{u"Artist"_s, u"Album"_s};
    for (int index = 0; index < levels.size(); ++index)
        cmdFolderStructure.append(button(u"cmdFolderStructure"_s, levels.at(index), index));
    cmdFolderStructureClear = button(u"cmdFolderStructureClear"_s, u"Reset"_s);
    cmdGoCreateFolder = button(u"cmdGoCreateFolder"_s, u"Go"_s);
    auto* note = label(u"This option will create the required folder structure below the file's current folder (or "
                       u"the folder specified) and move the file(s) to that folder."_s);
    // Wrapped so the long note stays within the two columns it spans, beside the Go button.
    note->setWordWrap(true);

    auto* grid = new QGridLayout(fraFolders);
    grid->addWidget(chkFolderRoot, 0, 0);
    grid->addWidget(txtFolder, 0, 1);
    grid->addWidget(cmdGetFolder, 0, 2);
    grid->addWidget(label(u"Resulting Folder structure:"_s), 1, 0);
    grid->addWidget(txtFolderStructure, 1, 1, 1, 2);
    grid->addLayout(row({cmdFolderStructure.at(0), cmdFolderStructure.at(1), cmdFolderStructureClear}), 2, 1);
    grid->addWidget(note, 3, 0, 1, 2);
    grid->addWidget(cmdGoCreateFolder, 3, 2);
    grid->setColumnStretch(1, 1);
    addFrame(folders, fraFolders);
}
