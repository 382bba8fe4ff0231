/*
 * Checks the app strings and app path held by clsApp. A missing string is an invalid variant, with
 * an error box only on request; setting a string replaces or adds it; adding an ID that is present
 * raises a duplicate-key error. An unset path gives empty text and a message, and strings load
 * once from the resource library. Separate clsApp objects see the same values.
 */
#include "common/clsApp.h"
#include "common/clsResource.h"
#include "common/modApp.h"
#include "platform/core/RuntimeError.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::testing::ScriptedPresenter;

namespace {

TEST(AppStrings, MissingStringIsEmptyWithMessageOnlyWhenAsked)
{
    ScriptedPresenter presenter;
    // No test here sets ID 30, so it stays missing.
    EXPECT_FALSE(clsApp().GetAppString(30, platform::kFalse).isValid());
    EXPECT_TRUE(presenter.boxes.isEmpty());

    EXPECT_FALSE(clsApp().GetAppString(30, platform::kTrue).isValid());
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
    EXPECT_EQ(presenter.boxes[0].text,
              u"App String ID: 30 has not been initialised via the resource file or using SetAppString()!"_s);
}

TEST(AppStrings, SetReplacesOrAdds)
{
    const clsApp app;
    app.SetAppString(999, u"first"_s);
    EXPECT_EQ(app.GetAppString(999, platform::kFalse).toString(), u"first"_s);
    app.SetAppString(999, u"second"_s);
    EXPECT_EQ(app.GetAppString(999, platform::kFalse).toString(), u"second"_s);
}

TEST(AppStrings, AddingAnExistingIdFailsWithDuplicateKey)
{
    const clsApp app;
    app.AddAppStringItem(u"77"_s, u"a"_s);
    try {
        app.AddAppStringItem(u"77"_s, u"b"_s);
        // Reaching this line means the second add did not raise.
        FAIL() << "expected the duplicate-key error";
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), platform::kErrDuplicateKey);
    }
    // The failed add leaves the first text in place.
    EXPECT_EQ(app.GetAppString(77, platform::kFalse).toString(), u"a"_s);
}

TEST(AppPath, UnsetPathIsEmptyWithMessage)
{
    ScriptedPresenter presenter;
    modApp::appPath().clear(); // as a program starts, whatever a test before this one set
    EXPECT_TRUE(clsApp().GetAppPath().isEmpty());
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text, u"The application root path has not been set via AppPath('path')!"_s);

    clsApp().LetAppPath(u"/opt/jubilox"_s);
    EXPECT_EQ(clsApp().GetAppPath(), u"/opt/jubilox"_s);
    // Once the path is set, no further box appears.
    EXPECT_EQ(presenter.boxes.size(), 1);
}

} // namespace

namespace {

TEST(AppStrings, LoadOnceFromTheResourceLibrarySkippingBlankStrings)
{
    ScriptedPresenter presenter;
    // As a program starts: no string loaded yet, whatever a test before this one loaded.
    modApp::appStrings() = {};
    modApp::appStringsLoaded() = false;
    const clsApp app;
    // The resource library is looked for beside the test binary.
    clsResource().SetResFile(QCoreApplication::applicationDirPath() + u"/testres.rcc"_s);
    app.LoadAppStrings();
    // appString gives the text itself rather than a variant.
    EXPECT_EQ(app.appString(20), u"Test Title"_s);
    EXPECT_EQ(app.appString(200), u"Test.ini"_s);
    EXPECT_FALSE(app.GetAppString(40, platform::kFalse).isValid()); // spaces only: not loaded

    // A second load would add ID 20 again; loading once keeps the replaced text.
    app.SetAppString(20, u"Changed"_s);
    app.LoadAppStrings();
    EXPECT_EQ(app.appString(20), u"Changed"_s);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

} // namespace
