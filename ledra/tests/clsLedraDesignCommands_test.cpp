/*
 * Tests the five command entry points of clsLedraDesign by calling each through the shared Command
 * member pointer, so one table of cases can drive every command the same way. Before each call,
 * the test queues answers on the scripted file dialogs and message boxes. Afterwards it checks the
 * recorded requests, the files left behind and that no progress form is still up. The fixture
 * starts each test with the catalogue closed, the application title set and a one-table dictionary
 * written. ProgressWatch and BrokenViewer put themselves over the current global presenter and
 * restore it when destroyed, so their lifetimes must nest inside the fixture's.
 */
#include "ledra/clsLedraDesign.h"

#include "LedraFilesTestSupport.h"
#include "common/clsApp.h"
#include "platform/testing/ScriptedFileDialogPresenter.h"
#include "platform/ui/WindowHandle.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <optional>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
namespace Result = platform::MessageResult;

namespace {

using Command = void (clsLedraDesign::*)(std::int32_t, const QString&, const QString&) const;

// Dictionary naming the single table Albums with three fields; each FieldPropertyList row holds
// one value per field, in the column order of row 0, separated by '|'. The empty IndexPropertyList
// rows give the table no index.
const QByteArray kAlbumsDictionary = "Tables=Albums\r\n"
                                     "TableDef:Albums\r\n"
                                     "FieldPropertyList0=AlbumID|Artist|Title\r\n"
                                     "FieldPropertyList1=4|10|10\r\n"
                                     "FieldPropertyList2=4|50|80\r\n"
                                     "FieldPropertyList3=1|2|2\r\n"
                                     "IndexPropertyList0=\r\n"
                                     "IndexPropertyList1=\r\n"
                                     "IndexPropertyList2=\r\n"
                                     "IndexPropertyList3=\r\n";
// Shared tail of the create and update cancel warnings; it starts with \r so "not completed"
// begins a new line after the "... was " prefix.
const QString kCancelled = u"\rnot completed due to pressing 'CANCEL'  !"_s;

// Whether the progress dialog was up as each box came: passes every box on to the presenter
// installed before it.
class ProgressWatch final : public platform::MessagePresenter {
public:
    // setMessagePresenter returns the presenter it replaces, which is kept so every box can be
    // forwarded and the destructor can put it back.
    ProgressWatch() : previous_(platform::setMessagePresenter(this)) {}
    ~ProgressWatch() override { platform::setMessagePresenter(previous_); }

    // Records the progress state first and only then forwards, so each entry of progressUp matches
    // one box in the order the boxes appeared.
    int show(const platform::MessageBoxRequest& request) override
    {
        progressUp.append(modProgress::state().form != nullptr);
        return previous_->show(request);
    }
    void beep() override { previous_->beep(); }

    // One flag per box shown while this watch is installed; the last flag belongs to the last box.
    QList<bool> progressUp;

private:
    platform::MessagePresenter* previous_;
};

// A report window that cannot be shown.
class BrokenViewer final : public platform::TextViewerPresenter {
public:
    // Installs itself the same way as ProgressWatch, restoring the previous viewer on destruction.
    BrokenViewer() : previous_(platform::setTextViewerPresenter(this)) {}
    ~BrokenViewer() override { platform::setTextViewerPresenter(previous_); }

    void show(const platform::TextViewerRequest&) override
    {
        // Raising instead of showing makes the report step fail; the error test expects the
        // resulting box to name "Viewer" as the source and the calling command.
        platform::raiseError(platform::kErrDeviceIO, u"Viewer"_s);
    }

private:
    platform::TextViewerPresenter* previous_;
};

// The catalogue test.ledra, closed, with test.dct beside it; the application is called Jubilox.
class LedraCommandsTest : public ledratest::LedraFilesFixture {
protected:
    // The fixture's db_ is closed so the commands find test.ledra free. The application string set
    // here is the title the cancel test expects as the progress dialog's caption.
    void SetUp() override
    {
        LedraFilesFixture::SetUp();
        db_.Close();
        clsApp().SetAppString(20, u"Jubilox"_s);
        // Rewritten on every SetUp, so a case that resets the fixture gets a fresh dictionary.
        write(dictionary(), kAlbumsDictionary);
    }

    QString dictionary() const { return path(u"test.dct"_s); }

    // Returns the user table names in TableDefs order and closes the database so the next command
    // can open the file.
    QStringList tables(const QString& file)
    {
        platform::Database db = platform::DBEngine().OpenDatabase(file);
        QStringList names;
        for (int i = 0; i < db.TableDefs().Count(); ++i) {
            const platform::TableDef table = db.TableDefs().Item(i);
            // System objects are skipped, so a file with no user tables gives an empty list.
            if ((table.Attributes() & platform::DbAttribute::kSystemObject) == 0)
                names.append(table.Name());
        }
        db.Close();
        return names;
    }

    // Expected text of the bad-path box: the fixed message, two \r, then the full path.
    static QString invalid(const QString& file) { return u"Invalid Path or FileName \r\r"_s + file; }

    // Const because every Command is a const member function.
    const clsLedraDesign design_{};
    // Answers queued with answer() are consumed in order, one per dialog; requests keeps every
    // dialog asked, so it must be cleared before each call.
    platform::testing::ScriptedFileDialogPresenter dialogs_;
};

// A file not given is asked for: the first from the current folder, the second from the
// first's folder, with a name made from the first's where the command proposes one. A cancelled
// dialog, or a name that is blank, ends the command without a word.
TEST_F(LedraCommandsTest, EachCommandAsksForTheFilesItIsNotGiven)
{
    struct Dialog {
        bool save;
        QString title;
        QString filter;
        QString proposed;
    };
    struct Case {
        const char* what;
        Command command;
        QString firstFile;
        Dialog first;
        Dialog second;
    };
    const QString database = u"Database Files (*.ledra *.LEDRA)"_s;
    const QString dictionaries = u"Dictionary Files (*.dct *.DCT)"_s;
    // firstFile answers the first dialog: the catalogue for commands that start from a database,
    // the dictionary for those that start from one. The proposed name takes the first file's base
    // name with the other extension, e.g. test.ledra leads to test.dct.
    const Case cases[] = {
        {"CreateDDControl", &clsLedraDesign::CreateDDControl, path(),
         {false, u"Select database file"_s, database, QString()},
         {true, u"Enter name of Data Dictionary file"_s, dictionaries, u"test.dct"_s}},
        {"CreateDBControl", &clsLedraDesign::CreateDBControl, dictionary(),
         {false, u"Select Data Dictionary file"_s, dictionaries, QString()},
         {true, u"Enter name of database to create"_s, database, u"test.ledra"_s}},
        {"UpdateDBControl", &clsLedraDesign::UpdateDBControl, dictionary(),
         {false, u"Select the Data Dictionary file"_s, dictionaries, QString()},
         {false, u"Enter name of database to update"_s, database, u"test.ledra"_s}},
        {"CompareDBDBControl", &clsLedraDesign::CompareDBDBControl, path(),
         {false, u"Select The Source Database File"_s, database, QString()},
         {false, u"Select The Target Database File"_s, database, QString()}},
        {"TransferDataControl", &clsLedraDesign::TransferDataControl, path(),
         {false, u"Select source database file"_s, database, QString()},
         {false, u"Select target database file"_s, database, QString()}},
    };
    QWidget owner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second dialog is answered once with a null string (cancel) and once with spaces
        // (blank). Both must stop the command after exactly two dialogs.
        for (const QString& secondAnswer : {QString(), u"  "_s}) {
            dialogs_.requests.clear();
            dialogs_.answer(c.firstFile);
            dialogs_.answer(secondAnswer);
            (design_.*c.command)(platform::windowHandle(&owner), QString(), QString());
            ASSERT_EQ(dialogs_.requests.size(), 2);
            // The first dialog opens in the working directory and the second in the folder of the
            // first answer, which is dir_ because both fixture files live there.
            const struct {
                const platform::FileDialogRequest& request;
                const Dialog& expected;
                QString folder;
            } dialogs[] = {{dialogs_.requests[0], c.first, QDir::currentPath()},
                           {dialogs_.requests[1], c.second, dir_.path()}};
            for (const auto& d : dialogs) {
                EXPECT_EQ(d.request.owner, &owner);
                EXPECT_EQ(d.request.save, d.expected.save);
                EXPECT_EQ(d.request.title, d.expected.title);
                EXPECT_EQ(d.request.nameFilters, QStringList{d.expected.filter});
                EXPECT_EQ(d.request.folder, d.folder);
                EXPECT_EQ(d.request.proposedName, d.expected.proposed);
            }
        }
        // Cancel or a blank name in the first dialog ends the command at once.
        dialogs_.requests.clear();
        // Two calls each ask once: the first gets cancel, the second a blank name. The count of 2
        // shows neither went on to a second dialog.
        dialogs_.answer(QString());
        dialogs_.answer(u"   "_s);
        (design_.*c.command)(0, QString(), QString());
        (design_.*c.command)(0, QString(), QString());
        EXPECT_EQ(dialogs_.requests.size(), 2);
    }
    // No path through the dialogs shows a box or leaves the progress form up.
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_FALSE(modProgress::state().form);
}

// The dictionary commands' checks and questions, in their order; each case ends with what the
// command did to the files.
TEST_F(LedraCommandsTest, TheDictionaryCommandsCheckAndAskBeforeTheyRun)
{
    // made.ledra and backup.ledra are output names; every case after the first deletes them before
    // it runs.
    const QString made = path(u"made.ledra"_s);
    const QString backup = path(u"backup.ledra"_s);
    // Question A orders the new dictionary before its source database; question B orders the new
    // database before its source dictionary.
    const QString questionA = u"Creating data dictionary: "_s + path(u"new.dct"_s) + u"\rFrom database: "_s + path()
                              + u"\r\rDo you wish to continue?"_s;
    const QString questionB = u"Creating database: "_s + made + u"\rFrom data dictionary: "_s + dictionary()
                              + u"\r\rDo you wish to continue?"_s;
    // Only the update question offers a backup, and it has a Cancel button (checked at 271).
    const QString questionC = u"Updating database: "_s + path() + u"\rFrom data dictionary: "_s + dictionary()
                              + u"\r\rDo you wish to backup the database first?"_s;
    // A replace box starts with this text and then the path; anything after the path is not
    // compared.
    const QString replace = u"Replace existing file ... "_s;
    struct Case {
        const char* what;
        Command command;
        QString database;
        QString dict;
        QString existing; // a file there before, holding "old"
        QList<int> answers;
        std::optional<QString> backupAnswer; // the backup dialog's answer, when it comes
        QStringList boxes;    // a box that ends in "..." is compared up to there
        std::function<void()> check;
    };
    // The catalogue holds Tracks and Albums while the dictionary names only Albums, so an update
    // that ran would leave just Albums, as the update checks at 238 show.
    const auto untouched = [&] { EXPECT_EQ(tables(path()), (QStringList{u"Tracks"_s, u"Albums"_s})); };
    // When both update files are missing only the dictionary error appears, so the dictionary is
    // checked first. The update checks come before any question, since those cases queue no
    // answers.
    const Case cases[] = {
        {"a dictionary written", &clsLedraDesign::CreateDDControl, path(), path(u"new.dct"_s), {}, {Result::kYes}, {},
         {questionA}, [&] { EXPECT_TRUE(bytesOf(path(u"new.dct"_s)).startsWith("Tables=Tracks|Albums\r\n")); }},
        {"No to writing", &clsLedraDesign::CreateDDControl, path(), path(u"new.dct"_s), {}, {Result::kNo}, {},
         {questionA}, [&] { EXPECT_FALSE(QFileInfo::exists(path(u"new.dct"_s))); }},
        {"no such database", &clsLedraDesign::CreateDDControl, path(u"none.ledra"_s), path(u"new.dct"_s), {},
         {Result::kYes}, {},
         {u"Creating data dictionary: "_s + path(u"new.dct"_s) + u"\rFrom database: "_s + path(u"none.ledra"_s)
              + u"\r\rDo you wish to continue?"_s,
          invalid(path(u"none.ledra"_s))},
         [&] { EXPECT_FALSE(QFileInfo::exists(path(u"new.dct"_s))); }},
        {"a dictionary not to be replaced", &clsLedraDesign::CreateDDControl, path(), path(u"new.dct"_s),
         path(u"new.dct"_s), {Result::kYes, Result::kNo}, {}, {questionA, replace + path(u"new.dct"_s) + u"..."_s},
         [&] { EXPECT_EQ(bytesOf(path(u"new.dct"_s)), QByteArray("old")); }},
        {"a database made", &clsLedraDesign::CreateDBControl, made, dictionary(), made, {Result::kYes, Result::kYes},
         {}, {questionB, replace + made + u"..."_s}, [&] { EXPECT_EQ(tables(made), QStringList{u"Albums"_s}); }},
        {"a database not to be replaced", &clsLedraDesign::CreateDBControl, made, dictionary(), made,
         {Result::kYes, Result::kNo}, {}, {questionB, replace + made + u"..."_s},
         [&] { EXPECT_EQ(bytesOf(made), QByteArray("old")); }},
        {"no such dictionary to create from", &clsLedraDesign::CreateDBControl, made, path(u"none.dct"_s), {},
         {Result::kYes}, {},
         {u"Creating database: "_s + made + u"\rFrom data dictionary: "_s + path(u"none.dct"_s)
              + u"\r\rDo you wish to continue?"_s,
          invalid(path(u"none.dct"_s))},
         [&] { EXPECT_FALSE(QFileInfo::exists(made)); }},
        {"no such dictionary to update from", &clsLedraDesign::UpdateDBControl, path(u"none.ledra"_s),
         path(u"none.dct"_s), {}, {}, {}, {invalid(path(u"none.dct"_s))}, untouched},
        {"no such database to update", &clsLedraDesign::UpdateDBControl, path(u"none.ledra"_s), dictionary(), {}, {},
         {}, {invalid(path(u"none.ledra"_s))}, untouched},
        {"Cancel to the backup question", &clsLedraDesign::UpdateDBControl, path(), dictionary(), {},
         {Result::kCancel}, {}, {questionC}, untouched},
        {"the backup dialog cancelled", &clsLedraDesign::UpdateDBControl, path(), dictionary(), {}, {Result::kYes},
         QString(), {questionC}, untouched},
        {"updated after a backup", &clsLedraDesign::UpdateDBControl, path(), dictionary(), {}, {Result::kYes}, backup,
         {questionC},
         [&] {
             // The backup keeps the pre-update tables while the updated catalogue has been cut to
             // the dictionary's single table.
             EXPECT_EQ(tables(backup), (QStringList{u"Tracks"_s, u"Albums"_s}));
             EXPECT_EQ(tables(path()), QStringList{u"Albums"_s});
         }},
        {"updated without a backup", &clsLedraDesign::UpdateDBControl, path(), dictionary(), {}, {Result::kNo}, {},
         {questionC}, [&] { EXPECT_EQ(tables(path()), QStringList{u"Albums"_s}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case after the first rebuilds the fixture from nothing: teardown, removal of every
        // file a case can write, then SetUp rewrites the dictionary. Output from one case
        // therefore cannot satisfy the next.
        if (&c != cases) {
            LedraFilesFixture::TearDown();
            for (const QString& file : {path(), made, backup, path(u"new.dct"_s)})
                QFile::remove(file);
            SetUp();
        }
        // Writing "old" lets a case tell whether a replace really happened by comparing bytes
        // afterwards.
        if (!c.existing.isEmpty())
            write(c.existing, "old");
        boxes_.boxes.clear();
        // One answer per question box, consumed in the order the boxes appear.
        boxes_.answers = c.answers;
        dialogs_.requests.clear();
        if (c.backupAnswer)
            dialogs_.answer(*c.backupAnswer);
        // The argument order of each command: the window, then the database, then the dictionary.
        (design_.*c.command)(0, c.database, c.dict);
        // The failure message joins all box texts so a wrong sequence can be read at once.
        ASSERT_EQ(boxTexts().size(), c.boxes.size()) << boxTexts().join(u'\n').toStdString();
        for (qsizetype i = 0; i < c.boxes.size(); ++i) {
            // A trailing "..." asks for a prefix match: chopped(3) drops the dots, so "Replace
            // existing file ... <path>..." needs only "Replace existing file ... <path>" at the
            // start of the box.
            if (c.boxes[i].endsWith(u"..."_s) && !c.boxes[i].endsWith(u"continue?"_s))
                EXPECT_TRUE(boxTexts()[i].startsWith(c.boxes[i].chopped(3))) << boxTexts()[i].toStdString();
            else
                EXPECT_EQ(boxTexts()[i], c.boxes[i]);
        }
        // The questions: A and B Yes/No, C Yes/No/Cancel, Yes the default; replacing, No.
        for (const platform::MessageBoxRequest& box : boxes_.boxes) {
            // Update questions have three buttons and create questions two; both default to Yes.
            const bool updating = box.text.startsWith(u"Updating"_s);
            if (updating || box.text.startsWith(u"Creating"_s)) {
                const QList<int> buttons = updating ? QList<int>{Result::kYes, Result::kNo, Result::kCancel}
                                                    : QList<int>{Result::kYes, Result::kNo};
                EXPECT_EQ(box.buttonResults(), buttons);
                EXPECT_EQ(box.defaultResult(), Result::kYes);
            }
            // Replacing an existing file defaults to No, so pressing Enter keeps the old file.
            if (box.text.startsWith(replace)) {
                EXPECT_EQ(box.defaultResult(), Result::kNo);
            }
        }
        EXPECT_TRUE(dialogs_.answers.isEmpty());
        c.check();
        EXPECT_FALSE(modProgress::state().form);
    }
}

TEST_F(LedraCommandsTest, TheDatabaseCommandsCheckAndAskBeforeTheyRun)
{
    // The target is an empty database created up front; it is not reset between cases.
    const QString target = path(u"target.ledra"_s);
    const QString backup = path(u"backup.ledra"_s);
    create(target).Close();
    // The same-file check comes before any existence check or question; the compare and transfer
    // cases with equal paths show only this box.
    const QString same = u"Source database and Target database\rcannot be the same!"_s;
    const QString questionD = u"Transfering data from: "_s + path() + u"\rTransfering data to: "_s + target
                              + u"\r\rDo you wish to backup the target database first?"_s;
    // On Linux a name in other letters is another file.
    const QString otherCase = path(u"TEST.ledra"_s);
    // reports counts text-viewer requests, i.e. whether a comparison or transfer report was shown;
    // backedUp says whether backup.ledra should exist afterwards.
    struct Case {
        const char* what;
        Command command;
        QString first;
        QString second;
        QList<int> answers;
        std::optional<QString> backupAnswer;
        QStringList boxes;
        int reports;
        bool backedUp;
    };
    const Case cases[] = {
        {"comparing a file with itself", &clsLedraDesign::CompareDBDBControl, path(), path(), {}, {}, {same}, 0, false},
        {"comparing with a file that is not there", &clsLedraDesign::CompareDBDBControl, path(), otherCase, {}, {},
         {invalid(otherCase)}, 0, false},
        {"comparing", &clsLedraDesign::CompareDBDBControl, path(), target, {}, {}, {}, 1, false},
        {"transfering to the same file", &clsLedraDesign::TransferDataControl, path(), path(), {}, {}, {same}, 0,
         false},
        {"transfering from a file that is not there", &clsLedraDesign::TransferDataControl, otherCase, target, {}, {},
         {invalid(otherCase)}, 0, false},
        {"Cancel to the backup question", &clsLedraDesign::TransferDataControl, path(), target, {Result::kCancel}, {},
         {questionD}, 0, false},
        {"the backup dialog cancelled", &clsLedraDesign::TransferDataControl, path(), target, {Result::kYes},
         QString(), {questionD}, 0, false},
        {"transfering after a backup", &clsLedraDesign::TransferDataControl, path(), target, {Result::kYes}, backup,
         {questionD}, 1, true},
        {"transfering without a backup", &clsLedraDesign::TransferDataControl, path(), target, {Result::kNo}, {},
         {questionD}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed first so that backedUp reflects only the current case.
        QFile::remove(backup);
        boxes_.boxes.clear();
        boxes_.answers = c.answers;
        reports_.requests.clear();
        if (c.backupAnswer)
            dialogs_.answer(*c.backupAnswer);
        (design_.*c.command)(0, c.first, c.second);
        EXPECT_EQ(boxTexts(), c.boxes);
        for (const platform::MessageBoxRequest& box : boxes_.boxes) {
            // Only the transfer's backup question is checked for buttons; comparing asks nothing
            // before it runs.
            if (box.text == questionD) {
                EXPECT_EQ(box.buttonResults(), (QList<int>{Result::kYes, Result::kNo, Result::kCancel}));
                EXPECT_EQ(box.defaultResult(), Result::kYes);
            }
        }
        // A cancelled backup dialog or a Cancel to the question ends the transfer with no report
        // and no backup.
        EXPECT_EQ(reports_.requests.size(), c.reports);
        EXPECT_EQ(QFileInfo::exists(backup), c.backedUp);
        EXPECT_TRUE(dialogs_.answers.isEmpty());
        EXPECT_FALSE(modProgress::state().form);
    }
}

// The run goes behind the progress dialog, captioned with the application's title; Cancel is
// told with the command's warning once the dialog has closed.
TEST_F(LedraCommandsTest, ACancelledRunIsToldAfterTheProgressDialogHasClosed)
{
    const QString target = path(u"target.ledra"_s);
    // An empty database as the second file, for the compare and transfer cases.
    create(target).Close();
    struct Case {
        const char* what;
        Command command;
        QString first;
        QString second;
        QList<int> answers;
        QString message;
        QString warning;
    };
    // answers covers only the questions before the run: Yes to continue for the creates, No to a
    // backup for the update and the transfer, nothing for the comparison.
    const Case cases[] = {
        {"CreateDDControl", &clsLedraDesign::CreateDDControl, path(), path(u"new.dct"_s), {Result::kYes},
         u"Creating Data Dictionary : Please wait!"_s, u"WARNING : Creation of the data dictionary was "_s + kCancelled},
        {"CreateDBControl", &clsLedraDesign::CreateDBControl, path(u"made.ledra"_s), dictionary(), {Result::kYes},
         u"Creating Database : Please wait!"_s, u"WARNING : Creation of the database was "_s + kCancelled},
        {"UpdateDBControl", &clsLedraDesign::UpdateDBControl, path(), dictionary(), {Result::kNo},
         u"Updating Database : Please wait!"_s, u"WARNING : Update of the database was "_s + kCancelled},
        {"CompareDBDBControl", &clsLedraDesign::CompareDBDBControl, path(), target, {},
         u"Comparing Databases: Please wait!"_s,
         u"WARNING : Comparison was not completed\rdue to pressing 'CANCEL'  !"_s},
        {"TransferDataControl", &clsLedraDesign::TransferDataControl, path(), target, {Result::kNo},
         u"Transfering Data: Please wait!"_s,
         u"WARNING : transfer of data was not completed\rdue to pressing 'CANCEL'  !"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes_.boxes.clear();
        boxes_.answers = c.answers;
        QString caption;
        // The predicate holds only once the progress form exists and shows this command's message,
        // and it grabs the caption at that moment. The run is cancelled at the first point it
        // holds.
        cancelWhen([&] {
            const auto& form = modProgress::state().form;
            if (!form || form->lblMessage->text() != c.message)
                return false;
            caption = form->windowTitle();
            return true;
        });
        // Built after the fixture's boxes_ so it forwards to it, and destroyed at the end of each
        // iteration, restoring boxes_.
        ProgressWatch watch;
        (design_.*c.command)(0, c.first, c.second);
        EXPECT_EQ(caption, u"Jubilox"_s);
        ASSERT_FALSE(boxes_.boxes.isEmpty());
        EXPECT_EQ(boxes_.boxes.last().text, c.warning);
        // The warning is the last box, and the progress form was already gone when it appeared.
        EXPECT_FALSE(watch.progressUp.last());
        EXPECT_FALSE(modProgress::state().form);
        // Nothing was done: Cancel came before the first table.
        EXPECT_EQ(tables(path()), (QStringList{u"Tracks"_s, u"Albums"_s}));
    }
    // Cancelling CreateDBControl before its first table leaves made.ledra with no user tables.
    EXPECT_TRUE(tables(path(u"made.ledra"_s)).isEmpty());
}

TEST_F(LedraCommandsTest, AnErrorInTheRunIsReportedUnderTheCommandsName)
{
    const QString target = path(u"target.ledra"_s);
    create(target).Close();
    // Gives the source one Albums row before the transfer runs.
    platform::Database source = platform::DBEngine().OpenDatabase(path());
    source.Execute(u"INSERT INTO Albums (AlbumID, Artist, Title) VALUES (1, 'ABBA', 'Gold')"_s);
    source.Close();
    // Makes the final report step raise, so the error surfaces after the run instead of during it.
    BrokenViewer viewer;
    // No to the backup question, so the transfer runs without a backup dialog.
    boxes_.answer(Result::kNo);
    design_.TransferDataControl(0, path(), target);
    // Exactly two boxes: the backup question, then the error. No cancel warning or other box comes
    // between them.
    ASSERT_EQ(boxes_.boxes.size(), 2);
    EXPECT_EQ(boxes_.boxes[1].text, u"Error : 57 ' Device I/O error ' in Viewer from TransferDataControl"_s);
    EXPECT_FALSE(modProgress::state().form);
    // After the error both files must be closed again.
    EXPECT_TRUE(free(path()) && free(target));
}

} // namespace
