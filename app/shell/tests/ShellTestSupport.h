#pragma once

#include "app/shell/ShellHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "app/shell/tests/ProgramRun.h"
#include "common/clsApp.h"
#include "common/clsMouse.h"
#include "common/clsProfile.h"
#include "common/clsResource.h"
#include "common/modApp.h"
#include "mp3/modMP3.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbTypes.h"
#include "platform/db/TableDef.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/ScriptedPresenter.h"
#include "platform/testing/TestForm.h"
#include "platform/ui/NotificationArea.h"
#include "platform/testing/Eventually.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace shelltest {

using namespace Qt::StringLiterals;

using platform::testing::eventually;

// The program's folder in a temporary folder (JUBILOX_HOME), with the resource files the build
// made, and hooks that record what start-up asks of the rest of the program. Whatever a start
// left in the process (strings, genre table, main window, busy pointer) is put back.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        qputenv("JUBILOX_HOME", home_.path().toUtf8());
        const QString bin = QCoreApplication::applicationDirPath() + u"/../bin/"_s;
        for (const QString& name : {u"resource.rcc"_s, u"Glyphon.rcc"_s, u"MP3Genre.txt"_s, u"Jubilox.logo"_s})
            ASSERT_TRUE(QFile::copy(bin + name, path(name))) << name.toStdString();
        clsResource().SetResFile(path(u"resource.rcc"_s));
        // The strings loaded afresh, as start-up loads them: a string an earlier test set before
        // any load (a fixture's log file name) stops the load at its number, and every string
        // after it, such as the splash's logo file, would be missing from this test on.
        modApp::appStrings() = {};
        modApp::appStringsLoaded() = false;
        clsApp().LoadAppStrings();
        // Start-up makes the settings file name a full path; each test starts from the shipped one.
        clsApp().SetAppString(200, u"Jubilox.ini"_s);
        clsApp().LetAppPath(home_.path());
        modMP3::genreTable() = {};
        recordHooks();
    }

    void TearDown() override
    {
        endRun();
        shellHooks() = {};
        platform::NotificationArea::setAvailableForTesting(std::nullopt);
        QGuiApplication::setApplicationDisplayName({});
        qunsetenv("JUBILOX_HOME");
    }

    // Ends what a run of the program left, as the end of its process would, so that the test
    // can start it again.
    static void endRun() { endProgramRun(); }

    QString path(const QString& name) const { return home_.filePath(name); }

    // Settings as the profile functions read them, without start-up having run.
    void useSettingsFile() const { clsApp().SetAppString(200, path(u"Jubilox.ini"_s)); }
    QString setting(const QString& section, const QString& key) const
    {
        return clsProfile().GetINIString(path(u"Jubilox.ini"_s), section, key);
    }
    void writeSettings(const QString& text) const
    {
        QFile file(path(u"Jubilox.ini"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    QString settingsText() const
    {
        QFile file(path(u"Jubilox.ini"_s));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The catalogue as the build ships it, cut down to what start-up reads: a counter and a path.
    void makeCatalogue(int rows) const
    {
        platform::Database db =
            platform::DBEngine().CreateDatabase(path(u"Jubilox.ledra"_s), u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
        platform::TableDef table(u"MP3Files"_s);
        platform::Field id(u"MP3ID"_s, platform::DbType::kLong);
        id.setAttributes(platform::DbAttribute::kAutoIncrField);
        table.Fields().Append(id);
        table.Fields().Append(platform::Field(u"FullName"_s, platform::DbType::kText, 255));
        db.TableDefs().Append(table);
        for (int row = 1; row <= rows; ++row)
            db.Execute(u"INSERT INTO MP3Files (FullName) VALUES ('/music/"_s + QString::number(row) + u".mp3')"_s);
        db.Close();
    }

    void recordHooks()
    {
        ShellHooks& hooks = shellHooks();
        hooks.InitTrayIcons = [this] { calls.append(u"InitTrayIcons"_s); };
        hooks.ShowOptions = [this] {
            calls.append(modMain::frmMDIMain->tmrTimer->isActive() ? u"ShowOptions, timer on"_s
                                                                  : u"ShowOptions, timer off"_s);
        };
        hooks.RefreshMP3Database = [this](platform::Flag full) {
            calls.append(u"RefreshMP3Database "_s + QString::number(full)
                         + (modMain::frmMDIMain->tmrTimer->isActive() ? u", timer on"_s : u", timer off"_s));
        };
        hooks.OpenMP3Playlist = [this](const QString& file, platform::Flag ask) {
            calls.append(u"OpenMP3Playlist '"_s + file + u"'"_s + (platform::isSet(ask) ? u", asking"_s : u""_s));
        };
        hooks.OpenMP3Browser = [this] { calls.append(u"OpenMP3Browser"_s); };
        hooks.ShowTotalTracks = [this] { calls.append(u"ShowTotalTracks"_s); };
        hooks.UpdatePlayerStatus = [this](platform::Flag showTime) {
            calls.append(u"UpdatePlayerStatus "_s + QString::number(showTime));
        };
    }

    QTemporaryDir home_;
    platform::testing::ScriptedPresenter boxes_;
    QStringList calls;
};

} // namespace shelltest
