/*
 * Tests the clsFormGeneral helpers that count, restore, show, hide, close and place forms, each
 * given the live platform::loadedForms() collection. Each test builds a MainWindow with an MDI
 * area, then adds TestForm children inside it or free top-level windows through the fixture, and
 * checks what the helpers did through the platform's state queries. SetUp points the application
 * path at a fresh temporary directory and sets application string 210. TearDown deletes every
 * top-level widget the test made and expects the loaded-forms collection to be empty again.
 * ScriptedPresenter records message boxes instead of showing them, so error reports are checked
 * through presenter.boxes.
 */
#include "common/clsApp.h"
#include "common/clsFormGeneral.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/FormLifetime.h"
#include "platform/ui/FormsCollection.h"
#include "platform/ui/WindowHandle.h"
#include "platform/testing/ScriptedPresenter.h"
#include "platform/testing/TestForm.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::testing::TestForm;

namespace {

// The main window with its MDI client area, the way the program's main window holds its children.
class MainWindow : public QMainWindow {
public:
    MainWindow()
    {
        // The object name and caption are what the loaded-forms listing and the caption cases
        // below see for the main window.
        setObjectName(u"frmMDIMain"_s);
        setWindowTitle(u"Jubilox"_s);
        // The returned handle is discarded; only the call is wanted here.
        platform::windowHandle(this);
        setCentralWidget(area);
        resize(800, 600);
    }
    // Built in the member initialiser, before the constructor body runs, so setCentralWidget
    // receives a live area and the main window then owns it.
    QMdiArea* area = new QMdiArea;
};

class FormHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test before the application path is pointed at a directory that does not
        // exist.
        ASSERT_TRUE(home.isValid());
        // Set in every test, because each test gets its own temporary directory.
        clsApp().LetAppPath(home.path());
        clsApp().SetAppString(210, u"errors.log"_s);
    }

    void TearDown() override
    {
        // The first flush finishes forms the helpers already unloaded, so their QPointers in made
        // read null and delete gets a null pointer for them.
        platform::testing::flushDeletes();
        // Deleting a main window also deletes its MDI children, which is why child() does not add
        // them to made.
        for (const QPointer<QWidget>& form : made)
            delete form.data();
        // The second flush clears any deferred deletes that the deletions above queued.
        platform::testing::flushDeletes();
        // A form left over here would show up in the next test's loadedForms().
        EXPECT_EQ(platform::loadedForms().Count(), 0);
    }

    // Shown at once so that it counts as visible and its MDI viewport has a real size.
    MainWindow* mainWindow()
    {
        auto* main = new MainWindow;
        made.append(main);
        main->show();
        return main;
    }

    // The form is owned by its QMdiSubWindow inside the main window's area, so it is not tracked
    // in made; the 200 x 150 pixel frame size is what the position test expects to survive.
    TestForm* child(MainWindow* main, const QString& name, const QString& caption)
    {
        auto* form = new TestForm(name, caption);
        QMdiSubWindow* sub = main->area->addSubWindow(form);
        sub->resize(200, 150);
        sub->show();
        return form;
    }

    // A top-level TestForm that is never shown; it is tracked in made so TearDown deletes it.
    TestForm* window(const QString& name, const QString& caption = {})
    {
        auto* form = new TestForm(name, caption);
        made.append(form);
        return form;
    }

    // Walks the collection by index from 0 to Count() - 1, so the list keeps the collection's
    // order.
    static QStringList names(const platform::FormsCollection& forms)
    {
        QStringList list;
        for (int i = 0; i < forms.Count(); ++i)
            list.append(forms.Item(i)->objectName());
        return list;
    }

    QTemporaryDir home;
    platform::testing::ScriptedPresenter presenter;
    QList<QPointer<QWidget>> made;
    // The helpers are called through a const object, so every call must be a const member.
    const clsFormGeneral general{};
    // A reference to the live collection, so it reflects forms created after the fixture was
    // built.
    const platform::FormsCollection& loaded = platform::loadedForms();
};

TEST_F(FormHelpers, LoadedFormsAreTheWindowsAndMdiChildrenInLoadOrder)
{
    // The main window, the children and the unshown top-level window interleave in creation order;
    // the children are not grouped after their main window.
    MainWindow* main = mainWindow();
    child(main, u"frmMP3Browser"_s, u"Browser"_s);
    window(u"frmAbout"_s);
    child(main, u"frmMP3Search"_s, u"Search"_s);
    EXPECT_EQ(names(loaded), (QStringList{u"frmMDIMain"_s, u"frmMP3Browser"_s, u"frmAbout"_s, u"frmMP3Search"_s}));
}

// The main window's caption also matches, so lowercase partial matching of it counts 1.
TEST_F(FormHelpers, CountFormInstMatchesCaptionsExactlyOrInPart)
{
    MainWindow* main = mainWindow();
    child(main, u"frmMP3Browser"_s, u"Browser"_s);
    child(main, u"frmMP3Browser"_s, u"MP3 browser 2"_s);
    child(main, u"frmMP3Search"_s, u"Search"_s);
    struct Case {
        QString caption;
        platform::Flag partial;
        std::int16_t count;
    };
    // Exact matching is case-sensitive, so "browser" finds 0. Partial matching ignores case, so
    // "Browser" finds both "Browser" and "MP3 browser 2", giving 2.
    const Case cases[] = {
        {u"Browser"_s, kFalse, 1}, {u"Browser"_s, kTrue, 2},   {u"browser"_s, kFalse, 0},
        {u"jubilox"_s, kTrue, 1},  {u"Jubilox"_s, kFalse, 1},  {u"Playlist"_s, kTrue, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(general.CountFormInst(loaded, c.caption, c.partial), c.count)
            << c.caption.toStdString() << " partial " << c.partial;
}

TEST_F(FormHelpers, SetFormNormalByCaptionRestoresTheFirstMatchingForm)
{
    MainWindow* main = mainWindow();
    TestForm* first = child(main, u"frmMP3Browser"_s, u"Browser 1"_s);
    TestForm* second = child(main, u"frmMP3Browser"_s, u"Browser 1"_s);
    // formFrame gives the QMdiSubWindow around the child, and the frame is what is minimised.
    platform::formFrame(first)->showMinimized();
    platform::formFrame(second)->showMinimized();

    // Exact matching is case-sensitive, so the lowercase caption restores nothing and reports
    // kFalse.
    EXPECT_EQ(general.SetFormNormalByCaption(loaded, u"browser 1"_s, kFalse), kFalse);
    EXPECT_EQ(general.SetFormNormalByCaption(loaded, u"Browser 1"_s, kFalse), kTrue);
    EXPECT_EQ(platform::formWindowState(first), platform::FormState::kNormal);
    // Only the first matching form in load order is restored; the second keeps its minimised
    // state.
    EXPECT_EQ(platform::formWindowState(second), platform::FormState::kMinimised);
    // The restored child also becomes the MDI area's current sub-window.
    EXPECT_EQ(main->area->currentSubWindow(), platform::formFrame(first));
}

TEST_F(FormHelpers, CloseFormsByCaptionSaysWhetherEveryMatchingFormWent)
{
    MainWindow* main = mainWindow();
    TestForm* browser = child(main, u"frmMP3Browser"_s, u"Browser"_s);
    TestForm* stubborn = child(main, u"frmMP3Browser"_s, u"Browser 2"_s);
    TestForm* search = child(main, u"frmMP3Search"_s, u"Search"_s);
    // Refuses every close request, so this form always survives an attempt to close it.
    stubborn->onClose = [] { return false; };

    // A caption that matches nothing still counts as every matching form having gone.
    EXPECT_EQ(general.CloseFormsByCaption(loaded, u"Playlist"_s), kTrue);
    // The main window's caption never makes it a candidate.
    EXPECT_EQ(general.CloseFormsByCaption(loaded, u"jubilox"_s), kTrue);
    EXPECT_FALSE(platform::isUnloaded(main));

    // Matching is a case-insensitive part match, so "BROWSER" picks both browser forms. One
    // refuses, so the result is kFalse, and the search form is never touched.
    EXPECT_EQ(general.CloseFormsByCaption(loaded, u"BROWSER"_s), kFalse);
    EXPECT_TRUE(platform::isUnloaded(browser));
    EXPECT_FALSE(platform::isUnloaded(stubborn));
    EXPECT_FALSE(platform::isUnloaded(search));
    // Cleared so the refusal does not outlast this test.
    stubborn->onClose = nullptr;
}

TEST_F(FormHelpers, FormsCountLeavesOutTheMainWindowHiddenFormsAndTheException)
{
    MainWindow* main = mainWindow();
    TestForm* browser = child(main, u"frmMP3Browser"_s, u"Browser"_s);
    TestForm* hidden = child(main, u"frmMP3Search"_s, u"Search"_s);
    platform::formFrame(hidden)->hide();
    struct Case {
        std::int16_t incMdi, incHidden;
        QWidget* except;
        std::int16_t count;
    };
    // The flags are -1 for true and 0 for false. With neither flag only the visible child counts
    // (1). incMdi adds the main window (2), incHidden adds the hidden child (2), and both give 3.
    // Excepting the browser or the main window drops that one, giving 2.
    const Case cases[] = {
        {0, 0, nullptr, 1}, {-1, 0, nullptr, 2}, {0, -1, nullptr, 2},
        {-1, -1, nullptr, 3}, {-1, -1, browser, 2}, {-1, -1, main, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(general.FormsCount(loaded, c.incMdi, c.incHidden, c.except), c.count)
            << c.incMdi << " " << c.incHidden << " " << (c.except ? "except" : "");
}

TEST_F(FormHelpers, CloseAllFormsChoosesByKind)
{
    struct Case {
        const char* name;
        platform::Flag includeMdi, childrenOnly;
        bool mainGoes, childGoes, dialogGoes;
    };
    // includeMdi decides whether the main window goes and childrenOnly spares the top-level
    // dialog; the MDI child goes in every case.
    const Case cases[] = {
        {"Everything", kTrue, kFalse, true, true, true},
        {"AllButTheMain", kFalse, kFalse, false, true, true},
        {"ChildrenOnly", kFalse, kTrue, false, true, false},
        {"ChildrenAndMain", kTrue, kTrue, true, true, false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh main window, child and dialog, because the previous case closed
        // some of them.
        MainWindow* main = mainWindow();
        TestForm* browser = child(main, u"frmMP3Browser"_s, u"Browser"_s);
        TestForm* dialog = window(u"frmAbout"_s);
        general.CloseAllForms(loaded, c.includeMdi, c.childrenOnly);
        EXPECT_EQ(platform::isUnloaded(main), c.mainGoes) << c.name;
        EXPECT_EQ(platform::isUnloaded(browser), c.childGoes) << c.name;
        EXPECT_EQ(platform::isUnloaded(dialog), c.dialogGoes) << c.name;
        // Whatever survived the case is unloaded and the deletes are flushed, so the next case
        // starts with an empty collection; the child goes with its main window.
        for (QWidget* form : {static_cast<QWidget*>(main), static_cast<QWidget*>(dialog)})
            if (!platform::isUnloaded(form))
                platform::unloadForm(form);
        platform::testing::flushDeletes();
    }
}

TEST_F(FormHelpers, SetFormsVisibleShowsAndHidesMatchingFormsButNeverTheMainWindow)
{
    MainWindow* main = mainWindow();
    TestForm* browser = child(main, u"frmMP3Browser"_s, u"Browser"_s);
    TestForm* search = child(main, u"frmMP3Search"_s, u"Search"_s);
    // 0 hides; the caption is matched in part ignoring case, so only the browser is hidden.
    general.SetFormsVisible(loaded, u"BROWSER"_s, 0);
    EXPECT_FALSE(platform::formFrame(browser)->isVisible());
    EXPECT_TRUE(platform::formFrame(search)->isVisible());
    // An empty caption matches every form, yet the main window stays visible.
    general.SetFormsVisible(loaded, u""_s, 0);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(platform::formFrame(search)->isVisible());
    // -1 shows; "rows" is part of "Browser", so the browser comes back.
    general.SetFormsVisible(loaded, u"rows"_s, -1);
    EXPECT_TRUE(platform::formFrame(browser)->isVisible());
}

TEST_F(FormHelpers, CloseMdiActiveFormClosesTheCurrentChildAndIsSilentWithoutOne)
{
    MainWindow* main = mainWindow();
    // With no child open there is nothing to close, and the call must not fail.
    general.CloseMDIActiveForm(main);
    TestForm* browser = child(main, u"frmMP3Browser"_s, u"Browser"_s);
    TestForm* search = child(main, u"frmMP3Search"_s, u"Search"_s);
    main->area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(platform::formFrame(browser)));
    general.CloseMDIActiveForm(main);
    EXPECT_TRUE(platform::isUnloaded(browser));
    EXPECT_FALSE(platform::isUnloaded(search));
    // CloseMDIForm closes the main window itself, and its remaining child with it.
    general.CloseMDIForm(main);
    EXPECT_TRUE(platform::isUnloaded(main));
}

TEST_F(FormHelpers, SetFormNormalRestoresAMinimisedFormAndSetFormCaptionSetsIt)
{
    TestForm* form = window(u"frmMP3Browser"_s);
    form->showMinimized();
    general.SetFormNormal(form);
    EXPECT_EQ(platform::formWindowState(form), platform::FormState::kNormal);
    general.SetFormCaption(form, u"Browser 3"_s);
    EXPECT_EQ(form->windowTitle(), u"Browser 3"_s);

    // A null form is reported in a message box, not thrown: error 91 from the Common module,
    // naming SetFormCaption.
    general.SetFormCaption(nullptr, u"x"_s);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text, u"Error : 91 ' Object variable not set ' in Common from SetFormCaption"_s);
}

TEST_F(FormHelpers, CorrectScreenPositionKeepsTheFormOnTheScreen)
{
    const QSize screen = platform::screenSize();
    // Positions are in twips at 15 per pixel.
    const std::int32_t screenWidth = screen.width() * 15;
    const std::int32_t screenHeight = screen.height() * 15;
    TestForm* form = window(u"frmPopup"_s);
    form->resize(100, 50); // 1500 x 750 twips
    struct Case {
        std::int32_t x, y, expectedX, expectedY;
    };
    // A position stays only while the left and top are above 0 and the right and bottom fall short
    // of the screen edge; otherwise that edge is put one pixel (15 twips) inside. (0, -20) becomes
    // (15, 15). screenWidth - 1500 makes the right edge touch the screen, so it becomes
    // screenWidth - 1515, while screenWidth - 1501 stays.
    const Case cases[] = {
        {300, 450, 300, 450},
        {0, -20, 15, 15},
        {screenWidth - 1500, screenHeight - 750, screenWidth - 1515, screenHeight - 765},
        {screenWidth - 1501, screenHeight - 751, screenWidth - 1501, screenHeight - 751},
    };
    for (const Case& c : cases) {
        std::int32_t x = c.x;
        std::int32_t y = c.y;
        general.CorrectScreenPosition(form, x, y);
        EXPECT_EQ(x, c.expectedX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.expectedY) << c.x << "," << c.y;
    }
}

TEST_F(FormHelpers, CorrectMdiChildPositionBringsBackAChildTooFarOut)
{
    MainWindow* main = mainWindow();
    TestForm* browser = child(main, u"frmMP3Browser"_s, u"Browser"_s);
    QWidget* sub = platform::formFrame(browser);
    // The viewport size converted to twips, so the case positions can be written in twips.
    const QSize client = main->area->viewport()->size() * 15;
    struct Case {
        QPoint at; // twips
        bool moved;
    };
    // With 400 and 500 passed, a left of up to client width minus 900 twips and a top of up to
    // client height minus 1500 twips stay. One pixel past either limit sends the child to (7, 7)
    // pixels, and its size never changes.
    const Case cases[] = {
        {{client.width() - 500 - 400, client.height() - 1000 - 500}, false},
        {{client.width() - 500 - 400 + 15, 0}, true},
        {{0, client.height() - 1000 - 500 + 15}, true},
    };
    for (const Case& c : cases) {
        sub->move(c.at / 15);
        general.CorrectMDIChildPosition(main, browser, 400, 500);
        EXPECT_EQ(sub->pos(), c.moved ? QPoint(7, 7) : c.at / 15) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(sub->size(), QSize(200, 150));
    }
}

TEST_F(FormHelpers, ControlsAreCountedByNameAndFoundByHandle)
{
    TestForm* form = window(u"frmMP3Tag"_s);
    // Parented directly to the form, so these labels are the form's controls.
    auto* first = new QLabel(form);
    first->setObjectName(u"lblField"_s);
    auto* second = new QLabel(form);
    second->setObjectName(u"LBLFIELD"_s);
    // An unnamed label is never counted.
    new QLabel(form);
    // A control on another form inside this one is not this form's.
    auto* inner = new QLabel(window(u"frmOther"_s));
    inner->setObjectName(u"lblField"_s);

    // Names are compared ignoring case, so "lblField" and "LBLFIELD" both count, giving 2. The
    // result is a variant, so it is read with toInt().
    EXPECT_EQ(general.CountControlInst(form, u"lblfield"_s).toInt(), 2);
    EXPECT_EQ(general.CountControlInst(form, u"tvwPlaylistBrowser"_s).toInt(), 0);
    EXPECT_EQ(general.FormHasCapture(form, platform::windowHandle(second)), kTrue);
    EXPECT_EQ(general.FormHasCapture(form, platform::windowHandle(inner)), kFalse);
    // A zero handle belongs to no control and reads as kFalse.
    EXPECT_EQ(general.FormHasCapture(form, 0), kFalse);
}

} // namespace
