#include "app/shell/modListView.h"

#include "app/shell/ShellHooks.h"
#include "app/shell/TrackListColumns.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "app/shell/modOptions.h"
#include "common/clsListView.h"
#include "common/clsMessage.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/ListViewControl.h"

#include <QEvent>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::ListViewControl;

namespace modListView {

QPointer<ListViewControl> lvwDragSource;
std::int16_t nLVWFieldCount = 0;

namespace {

// Each time a track list takes the focus it is given the next number, so that its window's active
// list is the one focused last, whatever other control of the window took the focus after it.
const char* const kFocusOrder = "trackListFocusOrder";

class FocusOrder final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        static qulonglong last = 0;
        if (event->type() == QEvent::FocusIn)
            watched->setProperty(kFocusOrder, ++last);
        return false;
    }
};

QWidget* activeChild() { return platform::activeMdiChild(modMain::frmMDIMain); }

} // namespace

void InitMP3LVWColumns(ListViewControl* lvw)
{
    lvw->setMultiSelect(true);
    lvw->setOLEDragAutomatic(true);
    lvw->setOLEDropManual(lvw->objectName().compare(u"lvwMP3PlayList"_s, Qt::CaseInsensitive) == 0);
    lvw->installEventFilter(new FocusOrder(lvw));

    // Captions drawn here run wider than the widths were chosen for; a column never starts
    // narrower than its caption, and a saved layout below still has the last word.
    for (const TrackListColumns::Column& column : TrackListColumns::kColumns) {
        lvw->ColumnHeaders().Add(QString::fromUtf16(column.key), QString::fromUtf16(column.caption), column.width);
        lvw->fitColumnToCaption(lvw->ColumnHeaders().Count() - 1);
    }
    if (nLVWFieldCount == 0)
        nLVWFieldCount =
            static_cast<std::int16_t>(lvw->ColumnHeaders().Count() - TrackListColumns::kColumnsBeyondFields);

    clsListView().GetLVWProfile(lvw);
    // After the saved layout, so that a hidden column stays hidden whatever width it kept.
    for (int column = 1; column <= lvw->ColumnHeaders().Count(); ++column) {
        if (!TrackListColumns::IsShown(column))
            lvw->ColumnHeaders().Item(column)->setWidth(0);
    }
}

void LVWDblClickAction()
{
    const platform::Flag play = platform::toFlag(modOptions::GetOptionInt16(u"Options"_s, u"DblClick"_s) == 0);
    shellHooks().ZephloAction(kFalse, play, play, kTrue);
}

ListViewControl* GetActiveLVW()
{
    try {
        QWidget* child = activeChild();
        if (!child)
            return nullptr;
        ListViewControl* active = nullptr;
        qulonglong latest = 0;
        for (QWidget* control : platform::formControls(child)) {
            auto* lvw = qobject_cast<ListViewControl*>(control);
            if (!lvw || !lvw->isVisibleTo(child))
                continue;
            const qulonglong order = lvw->property(kFocusOrder).toULongLong();
            if (order > latest) {
                latest = order;
                active = lvw;
            }
        }
        return active;
    } catch (...) {
        return nullptr;
    }
}

ListViewControl* GetFormLVW(const QString& cControlName, const QString& cDescription, platform::Flag lMsg,
                            QWidget* frm)
{
    try {
        QWidget* form = frm ? frm : activeChild();
        // No window to search is a failure, which tells the user nothing.
        if (!form)
            return nullptr;
        for (QWidget* control : platform::formControls(form)) {
            // The other elements of a control array are hidden while one of them shows.
            if (control->objectName().compare(cControlName, Qt::CaseInsensitive) == 0 && control->isVisibleTo(form))
                return qobject_cast<ListViewControl*>(control);
        }
        if (platform::isSet(lMsg))
            clsMessage().MsgInfo(QString(u"There is no active "_s + cDescription
                                         + u"!, please select a window that has a "_s + cDescription + u"."_s));
        return nullptr;
    } catch (...) {
        return nullptr;
    }
}

} // namespace modListView
