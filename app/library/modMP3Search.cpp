/*
 * Opens search windows and runs their searches. FillMP3Search reads the window's boxes and And/Or
 * choices through readInput, builds a statement with BuildMP3SearchSQL, fills the list from it,
 * then re-sorts the rows and sets the caption. Controls are found by name, and by array index
 * where one is given, through the control template, which raises an error when nothing matches. A
 * form that lacks one of the boxes therefore fails the search, and FillMP3Search reports that
 * failure.
 */
#include "app/library/modMP3Search.h"

#include "app/library/SearchQuery.h"
#include "app/library/TrackListFill.h"
#include "app/library/frmMP3Search.h"
#include "app/library/modGeneral.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "app/shell/modWindowBar.h"
#include "common/clsForms.h"
#include "common/clsMessage.h"
#include "platform/core/CurrentError.h"
#include "platform/core/EventLoop.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/ListViewControl.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiArea>

using namespace Qt::StringLiterals;

namespace modMP3Search {

namespace {

const QString kSource = u"Jubilox"_s;

// The control of that name on the form, or of that index in its control array.
template <typename Control>
Control* control(QWidget* form, const QString& name, int index = -1)
{
    // With the default index of -1, the first control of that name and type matches; with any
    // other index, only the member of the control array at that index matches.
    for (QWidget* found : platform::formControlsNamed(form, name)) {
        auto* typed = qobject_cast<Control*>(found);
        if (typed && (index < 0 || platform::controlArrayIndex(found) == index))
            return typed;
    }
    platform::raiseError(platform::kErrObjectNotSet, kSource);
}

QString boxText(QWidget* form, const QString& name) { return control<QLineEdit>(form, name)->text(); }

MP3SearchInput readInput(QWidget* form)
{
    MP3SearchInput input;
    input.cArtist = boxText(form, u"txtArtist"_s);
    input.cAlbum = boxText(form, u"txtAlbum"_s);
    input.cTrack = boxText(form, u"txtTrack"_s);
    input.cYear = boxText(form, u"txtYear"_s);
    input.cGenre = boxText(form, u"txtGenre"_s);
    input.cComment = boxText(form, u"txtComment"_s);
    input.cFileName = boxText(form, u"txtFileName"_s);
    input.cQuickSearch = boxText(form, u"txtQuickSearch"_s);
    // Only the first member of the optAndOr array is read: when it is checked the fields are
    // joined with And.
    input.bAnd = control<QAbstractButton>(form, u"optAndOr"_s, 0)->isChecked();
    input.bMatchAnywhere = control<QAbstractButton>(form, u"chkMatchAnywhere"_s)->isChecked();
    return input;
}

} // namespace

void OpenMP3Search()
{
    auto* frm = new frmMP3Search;
    modMain::frmMDIMain->mdiArea->addSubWindow(frm);
    frm->Form_Load();
    clsForms().LoadForm(frm, 1, platform::kTrue);
    frm->show();
    platform::yieldToEventLoop();
    modWindowBar::AddWindowTab(*frm);
}

void FillMP3Search(platform::ListViewControl* lvw, platform::Flag bQuick)
{
    try {
        if (!lvw)
            platform::raiseError(platform::kErrObjectNotSet, kSource);
        // The list must sit on an MDI child form, because its caption detail is set at the end.
        auto* frm = qobject_cast<MDIChildForm*>(platform::formOf(lvw));
        if (!frm)
            platform::raiseError(platform::kErrObjectNotSet, kSource);
        lvw->setSorted(false);
        const MP3SearchQuery query = BuildMP3SearchSQL(readInput(frm), platform::isSet(bQuick));
        modMP3Browser::FillLVWFromSQL(query.cSQL, lvw, platform::kTrue);
        // Sorting stays off while the rows are filled, and is switched back on only after order 0
        // is set, so the filled rows are sorted once by the list's sort column.
        lvw->setSortOrder(0);
        lvw->setSorted(true);
        modGeneral::ShowTrackTime(lvw);
        frm->SetCaptionDetail(query.cDescription);
    } catch (...) {
        // The error is recorded and reported here, and nothing reaches the caller.
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"FillMP3Search"_s);
    }
}

} // namespace modMP3Search
