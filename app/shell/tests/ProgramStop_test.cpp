#include "app/shell/ProgramStop.h"

#include "ShellTestSupport.h"
#include "common/clsMouse.h"
#include "ledra/clsLedraAdmin.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class ProgramStopTest : public shelltest::ShellFixture {
protected:
    static bool catalogueOpen() { return platform::isSet(clsLedraAdmin().IsDBOpen(modMain::dbCatalogue)); }
};

// Asked from outside to end, the program ends as Exit ends it: the main window unloads and the
// catalogue is closed.
TEST_F(ProgramStopTest, TheProgramEndsAsExitEndsIt)
{
    makeCatalogue(1);
    ASSERT_EQ(modMain::Main(), modMain::StartResult::kRunning);
    const QPointer<frmMDIMain> main = modMain::frmMDIMain;
    ProgramStop::Request();
    EXPECT_TRUE(shelltest::eventually([&main] { return main.isNull(); }));
    EXPECT_FALSE(catalogueOpen());
}

// While the user could not choose Exit, the program stays as it is: closing the main window
// then would take it from under the code that runs. Once that code is done, the program ends.
TEST_F(ProgramStopTest, TheProgramWaitsUntilTheUserCouldChooseExit)
{
    makeCatalogue(1);
    std::unique_ptr<QDialog> dialog;
    const struct Case {
        const char* what;
        std::function<void(frmMDIMain&)> begin;
        std::function<void(frmMDIMain&)> end;
    } cases[] = {
        {"a dialog waits for its answer",
         [&dialog](frmMDIMain& frm) {
             dialog = std::make_unique<QDialog>(&frm);
             dialog->setWindowModality(Qt::ApplicationModal);
             dialog->show();
         },
         [&dialog](frmMDIMain&) { dialog.reset(); }},
        {"a command runs", [](frmMDIMain& frm) { frm.tmrTimer->stop(); }, [](frmMDIMain& frm) { frm.tmrTimer->start(); }},
        {"a busy section lets events in", [](frmMDIMain&) { clsMouse().HourGlassOn(platform::kFalse); },
         [](frmMDIMain&) { clsMouse().HourGlassOff(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(modMain::Main(), modMain::StartResult::kRunning);
        const QPointer<frmMDIMain> main = modMain::frmMDIMain;
        c.begin(*main);
        // The request is looked at once as it comes, and again later.
        ProgramStop::Request();
        EXPECT_FALSE(main.isNull());
        EXPECT_TRUE(catalogueOpen());

        c.end(*main);
        EXPECT_TRUE(shelltest::eventually([&main] { return main.isNull(); }));
        EXPECT_FALSE(catalogueOpen());
        endRun();
    }
}

} // namespace
