/*
 * Builds the search window at fixed pixel positions: seven labelled field boxes in two columns, an
 * And/Or pair, a match-anywhere check box, search and clear buttons, a quick-search box, a
 * separator, the result list and a status bar. The search button and Enter run
 * modMP3Search::FillMP3Search on the field boxes with kFalse. Typing in the quick-search box runs
 * the same call with kTrue after a key delay. The constructor does not call Form_Load, so it must
 * run before the window shows. Resizing keeps the status bar at the bottom and stretches the list
 * between the separator and the bar; closing saves the place and list settings, then unloads.
 */
#include "app/library/frmMP3Search.h"

#include "app/library/modMP3Search.h"
#include "app/shell/ContextMenus.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "app/shell/modOptions.h"
#include "common/clsDelay.h"
#include "common/clsFormProfile.h"
#include "common/clsForms.h"
#include "common/clsListView.h"
#include "common/clsObject.h"
#include "common/clsProfile.h"
#include "common/clsSnap.h"
#include "platform/ui/ColumnHeader.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/PanelStatusBar.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {
// All search windows save their place under this one profile name.
const QString kProfileName = u"MP3Search"_s;
constexpr int kLabelWidth = 70;
constexpr int kBoxWidth = 200;
constexpr int kRowHeight = 26;
constexpr int kLeftColumn = 8;
// The left column ends at 8 + 70 + 4 + 200 = 282, which leaves a 14 px gap before the right column
// at 296.
constexpr int kRightColumn = 296;

// Places a label on the form by its pixel rectangle; the form owns the label.
QLabel* label(QWidget* form, const QString& name, const QString& caption, const QRect& place)
{
    auto* made = new QLabel(caption, form);
    made->setObjectName(name);
    made->setGeometry(place);
    return made;
}
} // namespace

frmMP3Search::frmMP3Search(QWidget* parent) : MDIChildForm(u"frmMP3Search"_s, u"MP3 Search"_s, parent)
{
    Label8 = label(this, u"Label8"_s,
                   u"Enter your search criteria in the boxes below. You can use * and ? as wildcards."_s,
                   {kLeftColumn, 8, 560, 20});
    // Rows step down by kRowHeight from y 32: Artist 32, Album 58, Track 84 and Year 110 on the
    // left; Genre, Comment and File Name on the right at 32, 58 and 84.
    txtArtist = fieldBox(u"Label1"_s, u"Artist"_s, u"Artist:"_s, kLeftColumn, 32);
    txtAlbum = fieldBox(u"Label2"_s, u"Album"_s, u"Album:"_s, kLeftColumn, 32 + kRowHeight);
    txtTrack = fieldBox(u"Label3"_s, u"Track"_s, u"Track:"_s, kLeftColumn, 32 + 2 * kRowHeight);
    txtYear = fieldBox(u"Label4"_s, u"Year"_s, u"Year:"_s, kLeftColumn, 32 + 3 * kRowHeight);
    txtGenre = fieldBox(u"Label5"_s, u"Genre"_s, u"Genre:"_s, kRightColumn, 32);
    txtComment = fieldBox(u"Label6"_s, u"Comment"_s, u"Comment:"_s, kRightColumn, 32 + kRowHeight);
    txtFileName = fieldBox(u"Label7"_s, u"FileName"_s, u"File Name:"_s, kRightColumn, 32 + 2 * kRowHeight);
    // The right column's boxes start at 296 + 70 + 4 = 370. And, Or and the Search button start
    // there, and the quick-search box and separator end at its right edge.
    const int boxLeft = kRightColumn + kLabelWidth + 4;
    for (const QString& caption : {u"And"_s, u"Or"_s}) {
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(u"optAndOr"_s);
        // Both buttons share the name optAndOr and are told apart by a control-array index taken
        // before the append: And is 0, Or is 1, placed at x 370 and 434.
        platform::setControlArrayIndex(button, static_cast<int>(optAndOr.size()));
        button->setGeometry(boxLeft + static_cast<int>(optAndOr.size()) * 64, 32 + 3 * kRowHeight, 60, 22);
        optAndOr.append(button);
    }
    // Or is the starting choice.
    optAndOr.at(1)->setChecked(true);
    chkMatchAnywhere = new QCheckBox(u"Match Anywhere In Field"_s, this);
    chkMatchAnywhere->setObjectName(u"chkMatchAnywhere"_s);
    chkMatchAnywhere->setGeometry(kLeftColumn + kLabelWidth + 4, 32 + 4 * kRowHeight, kBoxWidth, 22);
    cmdSearch = new QPushButton(this);
    cmdSearch->setObjectName(u"cmdSearch"_s);
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(u"Perform Search!"_s);
    cmdSearch->setGeometry(boxLeft, 32 + 4 * kRowHeight, 40, 24);
    cmdClear = new QPushButton(u"&Clear"_s, this);
    cmdClear->setObjectName(u"cmdClear"_s);
    cmdClear->setToolTip(u"Clear Form"_s);
    cmdClear->setGeometry(boxLeft + 48, 32 + 4 * kRowHeight, 72, 24);
    // Below the five rows: 32 + 5 × 26 + 8 = 170.
    const int quickTop = 32 + 5 * kRowHeight + 8;
    label(this, u"Label9"_s, u"Quick Search All Fields:"_s, {kLeftColumn, quickTop, 150, 22});
    txtQuickSearch = new QLineEdit(this);
    txtQuickSearch->setObjectName(u"txtQuickSearch"_s);
    // Width 408, so the box ends at 570, the right edge of the right column's boxes.
    txtQuickSearch->setGeometry(kLeftColumn + 154, quickTop, boxLeft + kBoxWidth - kLeftColumn - 154, 22);
    fraSep = new QFrame(this);
    fraSep->setObjectName(u"fraSep"_s);
    fraSep->setFrameShape(QFrame::HLine);
    fraSep->setFrameShadow(QFrame::Sunken);
    fraSep->setGeometry(kLeftColumn, quickTop + kRowHeight + 4, boxLeft + kBoxWidth - kLeftColumn, 2);
    lvwMP3Search = new platform::ListViewControl(this);
    lvwMP3Search->setObjectName(u"lvwMP3Search"_s);
    sbrStatusBar = new platform::PanelStatusBar(this);
    sbrStatusBar->setObjectName(u"sbrStatusBar"_s);
    sbrStatusBar->addPanel(u"Message"_s, platform::PanelStatusBar::PanelStyle::kText, true);
    sbrStatusBar->addPanel(u"Count"_s);
    sbrStatusBar->addPanel(u"TrackTime"_s);
    sbrStatusBar->addPanel(u"Status"_s);
    // 586 px wide, the right column's edge plus 16; the saved place read in Form_Load replaces
    // this size.
    resize(boxLeft + kBoxWidth + 16, 480);

    // Enter anywhere in the window runs the search of the field boxes.
    for (QWidget* control : platform::formControls(this))
        control->installEventFilter(this);
    // The button and Enter search the field boxes with kFalse; only the quick-search path passes
    // kTrue.
    connect(cmdSearch, &QPushButton::clicked, this, [this] { modMP3Search::FillMP3Search(lvwMP3Search, kFalse); });
    connect(cmdClear, &QPushButton::clicked, this, &frmMP3Search::cmdClear_Click);
    connect(chkMatchAnywhere, &QCheckBox::clicked, this, [this] {
        // Written only on a user's click: clicked is not sent when Form_Load calls setChecked, so
        // loading writes nothing back.
        clsProfile().SetINIString(QString(), u"Options"_s, u"MatchAnywhere"_s,
                                  chkMatchAnywhere->isChecked() ? u"1"_s : u"0"_s);
    });
    // The delay runs the event loop while it waits; run from the event loop, not inside the box's
    // own change, the box may go with its window meanwhile.
    connect(txtQuickSearch, &QLineEdit::textChanged, this, &frmMP3Search::txtQuickSearch_Change,
            Qt::QueuedConnection);
    connect(lvwMP3Search, &platform::ListViewControl::ColumnClick, this,
            [this](platform::ColumnHeader* column) {
                clsListView().SortLVWColumn(lvwMP3Search, static_cast<std::int16_t>(column->Index()));
            });
    connect(lvwMP3Search, &platform::ListViewControl::DblClick, this, [] { modListView::LVWDblClickAction(); });
    connect(lvwMP3Search, &platform::ListViewControl::MouseUp, this, [](int button, int, int, int) {
        // Button 2 is the right button.
        if (button == 2)
            modGeneral::ShowListViewPopupMenu(kTrue);
    });
    // Recorded so that a drop target, such as a playlist window, can take rows from this list.
    connect(lvwMP3Search, &platform::ListViewControl::OLEStartDrag, this,
            [this] { modListView::lvwDragSource = lvwMP3Search; });
}

QLineEdit* frmMP3Search::fieldBox(const QString& labelName, const QString& name, const QString& caption, int x,
                                   int y)
{
    // The label comes first, then its box 74 px to the right (label 70 + gap 4); the box is named
    // "txt" + name, for example txtArtist.
    label(this, labelName, caption, {x, y, kLabelWidth, 22});
    auto* box = new QLineEdit(this);
    box->setObjectName(u"txt"_s + name);
    box->setGeometry(x + kLabelWidth + 4, y, kBoxWidth, 22);
    return box;
}

void frmMP3Search::Form_Load()
{
    if (modMain::frmMDIMain)
        setWindowIcon(modMain::frmMDIMain->windowIcon());
    // The saved place replaces the design size set in the constructor.
    clsFormProfile().GetFormCoords(this, kProfileName);
    modListView::InitMP3LVWColumns(lvwMP3Search);
    chkMatchAnywhere->setChecked(modOptions::IsOptionOn(u"Options"_s, u"MatchAnywhere"_s));
}

bool frmMP3Search::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter from any filtered control, the quick-search box included, clicks the search button
        // and is consumed, so the control never receives it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdSearch->click();
            return true;
        }
    }
    // All other events go on to the base form's filter.
    return MDIChildForm::eventFilter(watched, event);
}

void frmMP3Search::resizeEvent(QResizeEvent* event)
{
    MDIChildForm::resizeEvent(event);
    // The status bar is placed first, at its hint height along the bottom, because the list's
    // bottom margin below is read from its height.
    sbrStatusBar->setGeometry(0, height() - sbrStatusBar->sizeHint().height(), width(),
                              sbrStatusBar->sizeHint().height());
    const std::int32_t margin = platform::pixelsToTwips(4);
    // SnapCtrlToForm takes margins in twips: 4 px left and right, the separator's bottom plus 8 px
    // on top, and the status bar's height plus 4 px below. With the separator at y 200 and height
    // 2, the list's top sits at 210 px.
    clsSnap().SnapCtrlToForm(lvwMP3Search, margin, platform::pixelsToTwips(fraSep->y() + fraSep->height()) + 2 * margin,
                             margin, platform::pixelsToTwips(sbrStatusBar->height()) + margin);
    // The separator then takes the list's left edge and width, keeping its own y and height.
    fraSep->setGeometry(lvwMP3Search->x(), fraSep->y(), lvwMP3Search->width(), fraSep->height());
}

void frmMP3Search::closeEvent(QCloseEvent* event)
{
    // Closing always goes ahead: the place and the list profile are saved before the list is
    // cleared and the form unloads.
    clsFormProfile().SetFormCoords(this, kProfileName);
    clsListView().SetLVWProfile(lvwMP3Search);
    clsListView().LVWClear(lvwMP3Search, kTrue, kTrue);
    clsForms().UnloadForm(this, kFalse, kTrue);
    event->accept();
}

void frmMP3Search::cmdClear_Click()
{
    // Clears only the seven field boxes; the quick-search box, the And/Or choice and the
    // match-anywhere box keep their state.
    for (QLineEdit* box : {txtArtist, txtAlbum, txtTrack, txtYear, txtGenre, txtComment, txtFileName})
        box->clear();
}

void frmMP3Search::txtQuickSearch_Change()
{
    // The wait lets the program run on: the window may be gone before it ends.
    const QPointer<frmMP3Search> self(this);
    // The search is skipped if the delay does not come back set, or if the window closed during
    // the wait.
    if (!platform::isSet(clsDelay().KeyDelay(1)) || !self)
        return;
    // The quick form of the search (kTrue) runs, then focus returns to the box so typing can
    // continue.
    modMP3Search::FillMP3Search(lvwMP3Search, kTrue);
    clsObject().SetObjFocus(txtQuickSearch);
}
