/*
 * Tests clsForms, a registry of forms held in the shared modForms::colForms() collection. Each
 * entry is keyed by the form's window handle as a decimal string and holds the form, its name and
 * a mode number. LoadForm adds an entry, or restores a form that is already registered.
 * SetFormMode, GetFormMode and the Is* queries work on the mode, and UnloadForm and UnloadForms
 * drop entries and can close forms. Errors reach ScriptedPresenter as message boxes, so tests
 * count them in presenter.boxes. Since the registry outlives each test, TearDown empties it before
 * deleting the forms.
 */
#include "common/clsApp.h"
#include "common/clsForms.h"
#include "common/modForms.h"
#include "platform/ui/FormLifetime.h"
#include "platform/ui/FormsCollection.h"
#include "platform/system/WindowCommands.h"
#include "platform/ui/WindowHandle.h"
#include "platform/testing/ScriptedPresenter.h"
#include "platform/testing/TestForm.h"

#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::testing::TestForm;

namespace {

// Shown after "Form: " and the form's name when an entry's form no longer exists.
const QString kStaleText = u"does not exist but is still part of the collection!\r"
                           "Check code to see where forms are unloaded without calling UnloadForm() in this class!"_s;

class FormsRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        clsApp().LetAppPath(home.path());
        clsApp().SetAppString(210, u"errors.log"_s);
    }

    void TearDown() override
    {
        QStringList keys;
        // Keys are gathered first, and only then removed, so the collection is not changed while
        // it is being walked.
        for (const auto& [key, entry] : modForms::colForms())
            keys.append(key);
        for (const QString& key : keys)
            modForms::colForms().remove(key);
        // Deferred deletes queued by unloads run first, so the QPointers of forms already gone
        // read null before the delete loop.
        platform::testing::flushDeletes();
        for (const QPointer<TestForm>& form : made)
            delete form.data();
    }

    // Top-level and never shown; the QPointer lets TearDown skip forms the registry already
    // closed.
    TestForm* form(const QString& name)
    {
        auto* made_ = new TestForm(name);
        made.append(made_);
        return made_;
    }

    QStringList registeredNames() const
    {
        QStringList names;
        for (const auto& [key, entry] : modForms::colForms())
            names.append(entry.FormName());
        return names;
    }

    // The box text used for error 5 when a form is not in the registry.
    static QString notRegisteredBox(const QString& name)
    {
        return u"Error : 5 ' Invalid procedure call or argument ' in Common from Form: "_s + name
               + u" is not in form collection!"_s;
    }

    QTemporaryDir home;
    platform::testing::ScriptedPresenter presenter;
    QList<QPointer<TestForm>> made;
    const clsForms forms{};
};

TEST_F(FormsRegistry, RegistersFormsInOrderUnderTheirHandles)
{
    TestForm* main = form(u"frmMDIMain"_s);
    TestForm* browser = form(u"frmMP3Browser"_s);
    forms.LoadForm(main, 1, kTrue);
    forms.LoadForm(browser, 2, kFalse);

    EXPECT_EQ(forms.FormCount(), 2);
    // Entries keep load order.
    EXPECT_EQ(registeredNames(), (QStringList{u"frmMDIMain"_s, u"frmMP3Browser"_s}));
    const clsFormsData* entry = modForms::colForms().find(QString::number(platform::windowHandle(browser)));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->frm(), browser);
    // The entry's State holds the mode given to LoadForm.
    EXPECT_EQ(entry->State(), 2);
    EXPECT_EQ(forms.GetFormMode(main), 1);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(FormsRegistry, LoadingARegisteredMinimisedFormRestoresItAndKeepsItsMode)
{
    TestForm* browser = form(u"frmMP3Browser"_s);
    forms.LoadForm(browser, 4, kTrue);
    browser->showMinimized();
    ASSERT_TRUE(browser->isMinimized());

    // A second LoadForm of a registered form restores and shows it. It keeps its mode (4, not 1)
    // and adds no second entry.
    forms.LoadForm(browser, 1, kTrue);
    EXPECT_FALSE(browser->isMinimized());
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(forms.GetFormMode(browser), 4);
    EXPECT_EQ(forms.FormCount(), 1);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(FormsRegistry, ModesAnswerTheQuestionsAndChangeOnlyFromFourAndSix)
{
    struct Case {
        std::int16_t mode;
        bool loading, loaded, changed;
        std::int16_t afterChange;
    };
    // Mode 1 means loading, and 2 or more means loaded; 5 and 7 mean changed. SetFormChanged moves
    // 4 to 5 and 6 to 7 and leaves every other mode as it is.
    const Case cases[] = {
        {1, true, false, false, 1}, {2, false, true, false, 2}, {3, false, true, false, 3},
        {4, false, true, false, 5}, {5, false, true, true, 5},  {6, false, true, false, 7},
        {7, false, true, true, 7},
    };
    TestForm* editor = form(u"frmListEdit"_s);
    forms.LoadForm(editor, 1, kTrue);
    for (const Case& c : cases) {
        forms.SetFormMode(editor, c.mode);
        EXPECT_EQ(forms.IsFormLoading(editor), platform::toFlag(c.loading)) << c.mode;
        EXPECT_EQ(forms.IsFormLoaded(editor), platform::toFlag(c.loaded)) << c.mode;
        EXPECT_EQ(forms.IsFormChanged(editor), platform::toFlag(c.changed)) << c.mode;
        forms.SetFormChanged(editor);
        EXPECT_EQ(forms.GetFormMode(editor), c.afterChange) << c.mode;
    }
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(FormsRegistry, AnUnregisteredFormReadsAsModeZeroButChangingOrAskingIfChangedIsReported)
{
    TestForm* stranger = form(u"frmStranger"_s);
    // The plain queries answer 0 or kFalse for an unknown form without any report.
    EXPECT_EQ(forms.GetFormMode(stranger), 0);
    EXPECT_EQ(forms.IsFormLoaded(stranger), kFalse);
    EXPECT_EQ(forms.IsFormLoading(stranger), kFalse);
    EXPECT_TRUE(presenter.boxes.isEmpty());

    EXPECT_EQ(forms.IsFormChanged(stranger), kFalse);
    forms.SetFormMode(stranger, 4);
    forms.SetFormChanged(stranger);
    // IsFormChanged, SetFormMode and SetFormChanged each report the unknown form once, giving 3
    // boxes.
    ASSERT_EQ(presenter.boxes.size(), 3);
    for (const platform::MessageBoxRequest& box : presenter.boxes) {
        EXPECT_EQ(box.title, u"Error!"_s);
        EXPECT_EQ(box.text, notRegisteredBox(u"frmStranger"_s));
    }
    EXPECT_EQ(forms.FormCount(), 0);
}

TEST_F(FormsRegistry, UnloadFormsClosesEveryFormButTheExcludedOne)
{
    TestForm* main = form(u"frmMDIMain"_s);
    TestForm* browser = form(u"frmMP3Browser"_s);
    TestForm* search = form(u"frmMP3Search"_s);
    for (TestForm* each : {main, browser, search})
        forms.LoadForm(each, 1, kTrue);

    EXPECT_EQ(forms.UnloadForms(main), kTrue);
    EXPECT_EQ(registeredNames(), QStringList{u"frmMDIMain"_s});
    // The excluded form is never even asked to close.
    EXPECT_EQ(main->closeRequests, 0);
    EXPECT_TRUE(platform::isUnloaded(browser));
    EXPECT_TRUE(platform::isUnloaded(search));

    // nullptr excludes nothing, so the main window goes too.
    EXPECT_EQ(forms.UnloadForms(nullptr), kTrue);
    EXPECT_EQ(forms.FormCount(), 0);
    EXPECT_TRUE(platform::isUnloaded(main));
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(FormsRegistry, AFormThatRefusesToCloseStaysRegisteredAndTheOthersStillGo)
{
    TestForm* main = form(u"frmMDIMain"_s);
    TestForm* playlist = form(u"frmMP3Playlist"_s);
    TestForm* browser = form(u"frmMP3Browser"_s);
    playlist->onClose = [] { return false; };
    for (TestForm* each : {main, playlist, browser})
        forms.LoadForm(each, 1, kTrue);

    // One refusal makes the result kFalse, but the loop does not stop: the browser after it still
    // goes.
    EXPECT_EQ(forms.UnloadForms(main), kFalse);
    EXPECT_EQ(registeredNames(), (QStringList{u"frmMDIMain"_s, u"frmMP3Playlist"_s}));
    EXPECT_FALSE(platform::isUnloaded(playlist));
    EXPECT_TRUE(platform::isUnloaded(browser));
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(FormsRegistry, FormsThatLeaveTheRegistryInTheirOwnUnloadHandlersAreNotReported)
{
    TestForm* main = form(u"frmMDIMain"_s);
    TestForm* first = form(u"frmMP3Browser"_s);
    TestForm* second = form(u"frmMP3Search"_s);
    for (TestForm* child : {first, second}) {
        child->onClose = [this, child] {
            // Only drops the registry entry from inside the close handler, without closing again.
            forms.UnloadForm(child, kFalse, kTrue);
            return true;
        };
    }
    for (TestForm* each : {main, first, second})
        forms.LoadForm(each, 1, kTrue);

    EXPECT_EQ(forms.UnloadForms(main), kTrue);
    EXPECT_EQ(registeredNames(), QStringList{u"frmMDIMain"_s});
    // UnloadForms accepts entries that vanish during its own loop and reports nothing for them.
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(FormsRegistry, AFormGoneWithoutTellingTheRegistryIsReportedOnEachLoadAndUnload)
{
    QPointer<TestForm> lost = form(u"frmLost"_s);
    TestForm* main = form(u"frmMDIMain"_s);
    forms.LoadForm(lost, 1, kTrue);
    // Deleted without going through the registry, so its entry goes stale.
    delete lost.data();

    forms.LoadForm(main, 1, kTrue);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
    EXPECT_EQ(presenter.boxes[0].text, u"Form: frmLost "_s + kStaleText);
    EXPECT_EQ(presenter.boxes[0].style, platform::MessageStyle::kExclamation);
    // The stale entry is reported once with an exclamation box, yet main is still registered and
    // the count includes the stale entry.
    EXPECT_EQ(forms.FormCount(), 2);

    forms.UnloadForm(main, kTrue, kTrue);
    ASSERT_EQ(presenter.boxes.size(), 2);
    EXPECT_EQ(presenter.boxes[1].text, u"Form: frmLost "_s + kStaleText);
    // UnloadForm reports the stale entry again but leaves it in place.
    EXPECT_EQ(registeredNames(), QStringList{u"frmLost"_s});

    // The stale entry goes once UnloadForms finds its window gone.
    EXPECT_EQ(forms.UnloadForms(nullptr), kTrue);
    // After UnloadForms the count is 0.
    EXPECT_EQ(forms.FormCount(), 0);
}

TEST_F(FormsRegistry, UnloadFormUnloadsAndForgetsOrOnlyForgets)
{
    TestForm* editor = form(u"frmListEdit"_s);
    TestForm* browser = form(u"frmMP3Browser"_s);
    forms.LoadForm(editor, 1, kTrue);
    forms.LoadForm(browser, 1, kTrue);

    // kFalse only drops the entry, so the browser gets no close request and stays loaded; kTrue
    // also closes the form.
    forms.UnloadForm(browser, kFalse, kTrue);
    EXPECT_EQ(browser->closeRequests, 0);
    EXPECT_FALSE(platform::isUnloaded(browser));
    forms.UnloadForm(editor, kTrue, kTrue);
    EXPECT_TRUE(platform::isUnloaded(editor));
    EXPECT_EQ(forms.FormCount(), 0);
    EXPECT_TRUE(presenter.boxes.isEmpty());

    // Not registered: nothing is unloaded, and the caller hears of it.
    forms.UnloadForm(browser, kTrue, kTrue);
    EXPECT_EQ(browser->closeRequests, 0);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text, notRegisteredBox(u"frmMP3Browser"_s));
}

TEST_F(FormsRegistry, RegisteringAHandleTwiceIsReportedByLoadForm)
{
    TestForm* editor = form(u"frmListEdit"_s);
    forms.LoadForm(editor, 1, kTrue);
    // Mode 0 makes the form read as not loaded, so the next LoadForm tries to add its handle
    // again.
    forms.SetFormMode(editor, 0);
    forms.LoadForm(editor, 1, kTrue);
    ASSERT_EQ(presenter.boxes.size(), 1);
    // The duplicate key is reported as error 457 from KeyedCollection in LoadForm, and the
    // registry keeps its single entry.
    EXPECT_EQ(presenter.boxes[0].text, u"Error : 457 ' This key is already associated with an element of this "
                                       "collection ' in KeyedCollection from LoadForm"_s);
    EXPECT_EQ(forms.FormCount(), 1);
}

TEST_F(FormsRegistry, UnloadTestNamesEachLoadedFormInOrder)
{
    form(u"frmMDIMain"_s);
    form(u"frmMP3Search"_s);
    // Works on platform::loadedForms(), so these never-registered forms are still listed, each in
    // its own OK-only box titled "Loaded Form".
    forms.UnloadTest(platform::loadedForms());
    ASSERT_EQ(presenter.boxes.size(), 2);
    EXPECT_EQ(presenter.boxes[0].text, u"frmMDIMain"_s);
    EXPECT_EQ(presenter.boxes[1].text, u"frmMP3Search"_s);
    EXPECT_EQ(presenter.boxes[0].title, u"Loaded Form"_s);
    EXPECT_EQ(presenter.boxes[0].style, platform::MessageStyle::kOkOnly);
}

} // namespace
