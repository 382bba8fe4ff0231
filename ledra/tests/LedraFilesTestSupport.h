#pragma once

#include "LedraTestSupport.h"
#include "dialogs/progress/clsProgress.h"
#include "dialogs/progress/modProgress.h"
#include "ledra/clsLedraAdmin.h"
#include "platform/testing/ScriptedTextViewerPresenter.h"

#include <QFile>
#include <QLabel>
#include <QTimer>

#include <sqlite3.h>

#include <functional>

QT_BEGIN_NAMESPACE
// File contents as text, line ends shown.
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << QByteArray(bytes).replace("\r", "\\r").replace("\n", "\\n\n").toStdString() << '"';
}
QT_END_NAMESPACE

namespace ledratest {

// For the tools that work on whole database files: files written and read as bytes, tables
// made straight through SQLite (names the engine would not give), the boxes' texts, the text
// reports shown, and a Cancel pressed in the progress dialog at the moment a test asks for.
class LedraFilesFixture : public LedraFixture {
protected:
    void TearDown() override
    {
        cancel_.stop();
        clsProgress().KillProgressBar();
        LedraFixture::TearDown();
    }

    static QByteArray bytesOf(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Runs SQL on the file straight through SQLite, past the engine and its file lock.
    static void sqlite(const QString& file, const char* sql)
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(raw);
    }
    static platform::Database create(const QString& file)
    {
        return platform::DBEngine().CreateDatabase(file, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"));
    }
    // Nobody holds the file open: it can be had exclusively.
    static bool free(const QString& file) { return clsLedraAdmin().CanOpenExclusive(file, platform::kFalse) != 0; }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const platform::MessageBoxRequest& box : boxes_.boxes)
            texts.append(box.text);
        return texts;
    }

    // The texts of the reports shown.
    QStringList reportTexts() const
    {
        QStringList texts;
        for (const platform::TextViewerRequest& report : reports_.requests)
            texts.append(report.text);
        return texts;
    }

    // Presses Cancel of the progress dialog at the first of its steps (it handles the window
    // system's messages at every step) at which `when` holds.
    void cancelWhen(std::function<bool()> when)
    {
        QObject::disconnect(&cancel_, nullptr, nullptr, nullptr);
        QObject::connect(&cancel_, &QTimer::timeout, [this, when = std::move(when)] {
            if (when()) {
                clsProgress().SetProgressCancel(platform::kTrue);
                cancel_.stop();
            }
        });
        cancel_.start(0);
    }
    // The same with a progress dialog of the test's own.
    void showAndCancelWhen(std::function<bool()> when)
    {
        clsProgress().ShowProgressBar(0, QStringLiteral("Jubilox"), QStringLiteral("Working"), platform::kTrue);
        cancelWhen(std::move(when));
    }
    // The text of the progress dialog's message.
    static QString progressMessage()
    {
        const auto& form = modProgress::state().form;
        return form ? form->lblMessage->text() : QString();
    }

    platform::testing::ScriptedTextViewerPresenter reports_;
    QTimer cancel_;
};

} // namespace ledratest
