/*
 * Opens the multiple tag tool over a copy of the list's rows and waits until it is closed, then
 * reads the list's rows again from the catalogue. Any exception on the way is recorded and
 * reported as a system error naming EditTagsMulti.
 */
#include "app/tagging/modTagMulti.h"

#include "app/library/TrackListReread.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "app/tagging/frmTagMulti.h"
#include "common/clsListView.h"
#include "common/clsMessage.h"
#include "platform/core/CurrentError.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Flags.h"
#include "platform/ui/ListViewControl.h"

#include <exception>
#include <memory>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace modTagMulti {

void EditTagsMulti(platform::ListViewControl* lvw)
{
    if (lvw == nullptr)
        return;
    try {
        auto form = std::make_unique<frmTagMulti>(modMain::frmMDIMain);
        form->Form_Load();
        clsListView().FillLVWFromLVW(lvw, form->lvwMP3TagMulti, kFalse, kFalse, kTrue);
        form->exec();
        platform::yieldToEventLoop();
        // The tool is destroyed before the rows are read again from the catalogue, so nothing of
        // it outlives the call, even when the reread fails.
        form.reset();
        modMP3Browser::UpdateLVWFromDB(lvw, kFalse, kTrue);
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), u"Jubilox"_s);
        clsMessage().MsgSysError(u"EditTagsMulti"_s);
    }
}

} // namespace modTagMulti
