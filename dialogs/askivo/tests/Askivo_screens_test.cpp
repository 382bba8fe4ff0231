/*
 * Saves one screenshot of the input box for each of four shapes, pressing OK as soon as the
 * picture is taken.
 */
#include "dialogs/askivo/clsAskivo.h"

#include "dialogs/askivo/frmAskivo.h"
#include "platform/testing/ModalDriver.h"
#include "platform/testing/Screens.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

// One shape: the image name, the "|"-joined list, and the multi-line and browse flags.
struct Screen {
    const char* name;
    QString list;
    platform::Flag multiLine;
    platform::Flag browse;
};

} // namespace

TEST(AskivoScreens, InputBoxInEachShape)
{
    platform::testing::ScriptedPresenter boxes;
    const Screen screens[] = {
        {"askivo_single_line", QString(), kFalse, kFalse},
        {"askivo_browse", QString(), kFalse, kTrue},
        {"askivo_multi_line", QString(), kTrue, kFalse},
        {"askivo_choice_list", u"Tab|Semicolon|Comma"_s, kFalse, kFalse},
    };
    for (const Screen& screen : screens) {
        QString path;
        platform::testing::whenModalShows<frmAskivo>([&](frmAskivo& frm) {
            path = platform::testing::saveScreen(frm, QString::fromLatin1(screen.name));
            frm.cmdOK->click();
        });
        // The browse flag asks for both the file and the folder button. Blank is allowed, so OK
        // with the default always closes the box.
        clsAskivo().ShowAskivo(u"Rename Folder"_s, u"Enter the new name of the folder:"_s, 0, u"Rock Classics"_s,
                               screen.list, screen.multiLine, kTrue, kFalse, QString(), screen.browse,
                               screen.browse);
        // When JUBILOX_SCREENS_DIR is not set, the image is not looked for.
        if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
            continue;
        EXPECT_FALSE(QImage(path).isNull()) << screen.name;
    }
}
