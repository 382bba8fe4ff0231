/*
 * Checks IsLockError's retry policy for database errors. A lock error, known by its error number,
 * returns kTrue so the caller can retry, up to nine times in a row. The tenth call shows a warning
 * box and sets the counter back to zero. Any other error also resets the counter and, when asked,
 * shows the full error text. The fixture zeroes the wait and the shared counter, points the
 * application path at a temporary folder and names the error log, while a ScriptedPresenter
 * records boxes instead of showing them.
 */
#include "common/clsApp.h"
#include "common/clsError.h"
#include "common/modError.h"
#include "platform/core/CurrentError.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::testing::ScriptedPresenter;

namespace {

class LockRetry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A zero wait keeps retries fast, and the counter is reset because it persists between
        // calls and would otherwise carry over from earlier tests.
        modError::lockRetryWaitSeconds() = 0.0;
        modError::lockRetryCounter() = 0;
        clsApp().LetAppPath(home.path());
        clsApp().SetAppString(210, u"errors.log"_s);
    }

    // Sets the current error as the database layer would raise it, then asks IsLockError from
    // SQLUpdate with the message flag on.
    static platform::Flag failWith(const QString& description, std::int32_t number = platform::kErrLocked)
    {
        platform::CurrentError::set(platform::ErrorInfo{number, description, u"DAO.Database"_s});
        return clsError().IsLockError(u"SQLUpdate"_s, platform::kTrue);
    }

    QTemporaryDir home;
    ScriptedPresenter presenter;
};

TEST_F(LockRetry, NineRetriesThenTheTenthGivesUpWithWarning)
{
    // Nine lock errors in a row each allow a retry without any box; the tenth gives up.
    for (int attempt = 1; attempt <= 9; ++attempt)
        EXPECT_EQ(failWith(u"database is locked"_s), platform::kTrue) << attempt;
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_EQ(failWith(u"Could not update; currently LOCKED"_s), platform::kFalse);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, u"Warning!"_s);
    EXPECT_EQ(presenter.boxes[0].text, u"Record locked by another user, please try again or quit!"_s);
    EXPECT_EQ(clsError::lockRetryCount(), 0);
}

TEST_F(LockRetry, CounterIsNotResetBySuccessSoALaterSeriesGetsFewerRetries)
{
    // These three retries count against the nine, so only six remain before the next series gives
    // up.
    for (int attempt = 0; attempt < 3; ++attempt)
        ASSERT_EQ(failWith(u"table is locked"_s), platform::kTrue);
    int retries = 0;
    while (failWith(u"table is locked"_s) == platform::kTrue)
        ++retries;
    EXPECT_EQ(retries, 6);
}

TEST_F(LockRetry, OtherErrorResetsCounterAndReportsViaIsLockError)
{
    ASSERT_EQ(failWith(u"database is locked"_s), platform::kTrue);
    EXPECT_EQ(failWith(u"no such table: MP3Files"_s, -2147217865), platform::kFalse);
    EXPECT_EQ(clsError::lockRetryCount(), 0);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text,
              u"Error : -2147217865 ' no such table: MP3Files ' in DAO.Database from SQLUpdate via IsLockError"_s);
    // The reported error stays set as the current error after the call.
    EXPECT_EQ(platform::CurrentError::get().number, -2147217865);
}

// The number decides: a message may quote a user's text, a path or SQLite's own words.
TEST_F(LockRetry, ALockIsKnownByItsNumberNotByItsText)
{
    struct Case {
        std::int32_t number;
        const char16_t* description;
        bool lock;
    };
    // Lock words in the text are crossed with lock and non-lock numbers; only kErrLocked counts,
    // adding one retry and showing no box.
    for (const Case& c : {
             Case{platform::kErrLocked, u"Could not update; currently locked by another user (database is locked).", true},
             Case{platform::kErrLocked, u"Could not update; the table is busy.", true},
             Case{3078, u"Cannot find the input table or query 'Padlock'.", false},
             Case{3043, u"Could not use '/music/blocks/a.ledra'; the folder refuses its lock file.", false},
             Case{3000, u"Locking protocol.", false},
             Case{13, u"Type mismatch: 'Unlock' is not a number.", false},
         }) {
        modError::lockRetryCounter() = 0;
        presenter.boxes.clear();
        const QString description = QString::fromUtf16(c.description);
        EXPECT_EQ(failWith(description, c.number), c.lock ? platform::kTrue : platform::kFalse) << c.number;
        EXPECT_EQ(clsError::lockRetryCount(), c.lock ? 1 : 0) << c.number;
        EXPECT_EQ(presenter.boxes.size(), c.lock ? 0 : 1) << c.number;
    }
}

TEST_F(LockRetry, OtherErrorWithoutMessageShowsNothing)
{
    platform::CurrentError::set(platform::ErrorInfo{13, u"Type mismatch"_s, u"x"_s});
    // With the message flag off, a non-lock error returns kFalse and shows no box.
    EXPECT_EQ(clsError().IsLockError(u"P"_s, platform::kFalse), platform::kFalse);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

} // namespace
