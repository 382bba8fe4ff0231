/*
 * Exercises the shell helpers against real processes, windows and instances. Programs are found
 * and ended by their exact file name, and windows are found by part of their title or by class. A
 * second instance sharing a key with the first reports itself, tells the user and restores the
 * first instance's window. The processes are copies of sleep under names unique to the run, and
 * each single-instance test uses a fresh key.
 */
#include "common/clsAPIShell.h"
#include "common/clsApp.h"
#include "platform/system/AppInstance.h"
#include "platform/ui/WindowHandle.h"
#include "platform/testing/ScriptedPresenter.h"
#include "platform/testing/TestForm.h"
#include "platform/testing/Eventually.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::testing::TestForm;
using Role = platform::AppInstance::Role;

namespace {

using platform::testing::eventually;

class Programs : public ::testing::Test {
protected:
    // Every started copy is killed and reaped, including one KillApp has already ended, so none
    // outlives its test.
    void TearDown() override
    {
        for (const auto& process : started) {
            process->kill();
            process->waitForFinished();
        }
    }

    // A harmless program under a name of our own: a copy of "sleep".
    QString program(const QString& fileName)
    {
        const QString path = dir.filePath(fileName);
        // Needs /bin/sleep on the machine; the copy carries a name no other program uses.
        EXPECT_TRUE(QFile::copy(u"/bin/sleep"_s, path));
        // Only the owner needs to read and run the copy.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QProcess* start(const QString& path)
    {
        started.push_back(std::make_unique<QProcess>());
        QProcess* process = started.back().get();
        // Thirty seconds keeps the process alive for the whole test; TearDown ends it anyway.
        process->start(path, {u"30"_s});
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> started;
    const clsAPIShell shell{};
    // The process id in the name keeps parallel runs from seeing each other's programs.
    const QString name = u"jxsleep"_s + QString::number(QCoreApplication::applicationPid());
};

TEST_F(Programs, AProgramIsFoundAndEndedOnlyByItsExactName)
{
    const QString path = program(name);
    QProcess* target = start(path);
    // Another program whose name ends the same way is never taken for it.
    QProcess* lookalike = start(program(u"x"_s + name));

    // Both the bare name and the full path find the process.
    EXPECT_EQ(shell.GetProcessHandle(name), target->processId());
    EXPECT_EQ(shell.GetProcessHandle(path), target->processId());
    EXPECT_EQ(shell.GetProcessHandle(u"x"_s + name), lookalike->processId());
    // A change of case, a missing last letter, an added slash and an empty name all miss, so the
    // match is on the whole name with its case.
    for (const QString& other : QStringList{name.toUpper(), name.left(name.size() - 1), u"/"_s + name, QString()})
        EXPECT_EQ(shell.GetProcessHandle(other), 0) << other.toStdString();
    EXPECT_EQ(shell.IsAppRunning(name, u""_s, u""_s, 0), kTrue);

    shell.KillApp(name);
    // KillApp lets events run, so the process may be reaped already.
    EXPECT_TRUE(target->state() == QProcess::NotRunning || target->waitForFinished());
    // The process was ended by a signal, not by finishing its sleep.
    EXPECT_EQ(target->exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(lookalike->state(), QProcess::Running);
    EXPECT_EQ(shell.GetProcessHandle(name), 0);
    EXPECT_EQ(shell.IsAppRunning(name, u""_s, u""_s, 0), kFalse);
    // Ending a program that no longer runs does nothing, and the lookalike survives.
    shell.KillApp(name);
    EXPECT_EQ(lookalike->state(), QProcess::Running);
}

class Activation : public ::testing::Test {
protected:
    // The form is shown at once so its window exists for the lookups.
    Activation() { main.show(); }
    TestForm main{u"frmMDIMain"_s, u"Jubilox - Catalogue"_s};
    const clsAPIShell shell{};
};

TEST_F(Activation, ActivateAppRestoresTheWindowFoundByPartOfItsTitle)
{
    main.showMinimized();
    // Handle 0 makes the title the key, matched in part and without regard to case.
    EXPECT_EQ(shell.ActivateApp(0, u"catalogue"_s), kTrue);
    EXPECT_FALSE(main.isMinimized());
    EXPECT_EQ(shell.ActivateApp(0, u"no such window"_s), kFalse);
    // With a handle, the empty title is not needed.
    EXPECT_EQ(shell.ActivateApp(platform::windowHandle(&main), u""_s), kTrue);
}

TEST_F(Activation, IsAppRunningAsksTheWindowsByTitleOrClass)
{
    // Upper-case title text still matches the form's title, and a class name alone is enough too.
    EXPECT_EQ(shell.IsAppRunning(u""_s, u""_s, u"JUBILOX"_s, 0), kTrue);
    EXPECT_EQ(shell.IsAppRunning(u""_s, u"QWidget"_s, u""_s, 0), kTrue);
    EXPECT_EQ(shell.IsAppRunning(u""_s, u""_s, u"Zephlo"_s, 0), kFalse);
    // With nothing to look for, the answer is false.
    EXPECT_EQ(shell.IsAppRunning(u""_s, u""_s, u""_s, 0), kFalse);
    EXPECT_EQ(shell.InDesignMode(&main).toInt(), kFalse);
    EXPECT_EQ(shell.IsMeActive(), kFalse);
}

class SingleInstance : public ::testing::Test {
protected:
    // App string 20 is given the program title for every test of the group.
    SingleInstance() { clsApp().SetAppString(20, u"Jubilox"_s); }
    // The tests change the display name; it is put back afterwards.
    ~SingleInstance() override { QGuiApplication::setApplicationDisplayName(displayName); }

    // A new key per test, so instances from separate tests never find each other.
    const QString key = u"Jubilox test "_s + QUuid::createUuid().toString();
    const QString displayName = QGuiApplication::applicationDisplayName();
    platform::testing::ScriptedPresenter presenter;
    const clsAPIShell shell{};
};

TEST_F(SingleInstance, TheSecondCopyTellsTheUserAndBringsTheFirstCopysWindowBack)
{
    platform::AppInstance first(key, Role::kHoldsDataFolder);
    TestForm main(u"frmMDIMain"_s, u"Jubilox - Catalogue"_s);
    main.showMinimized();
    QGuiApplication::setApplicationDisplayName(u"Jubilox"_s);

    // The first copy finds no other, shows nothing and takes the given title.
    EXPECT_EQ(shell.IsMeRunning(u"Jubilox"_s, &first, kTrue), kFalse);
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_EQ(first.Title(), u"Jubilox"_s);

    platform::AppInstance second(key, Role::kAsksOnly);
    ASSERT_TRUE(second.PrevInstance());
    // The name is compared without regard to case; the second copy shows one information box and
    // retitles itself.
    EXPECT_EQ(shell.IsMeRunning(u"jubilox"_s, &second, kTrue), kTrue);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, u"Information!"_s);
    EXPECT_EQ(presenter.boxes[0].text, u"Jubilox is already Running !"_s);
    EXPECT_EQ(presenter.boxes[0].style, platform::MessageStyle::kInformation);
    EXPECT_EQ(second.property("Title").toString(), u"Duplicate Instance"_s);

    // The first copy's window is restored asynchronously, so the check waits for it.
    EXPECT_TRUE(eventually([&main] { return !main.isMinimized(); }));
}

TEST_F(SingleInstance, WithoutTheMessageTheSecondCopyStaysSilent)
{
    platform::AppInstance first(key, Role::kHoldsDataFolder);
    platform::AppInstance second(key, Role::kAsksOnly);
    EXPECT_EQ(shell.IsMeRunning(u"Jubilox"_s, &second, kFalse), kTrue);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(SingleInstance, ACopyStartedAfterTheFirstEndedIsTheFirstAgain)
{
    {
        platform::AppInstance first(key, Role::kHoldsDataFolder);
        // Once the first copy is destroyed, its key is free again.
        EXPECT_FALSE(first.PrevInstance());
    }
    platform::AppInstance again(key, Role::kHoldsDataFolder);
    EXPECT_FALSE(again.PrevInstance());
    // A copy that only asks does see the new holder.
    EXPECT_TRUE(platform::AppInstance(key, Role::kAsksOnly).PrevInstance());
}

TEST_F(SingleInstance, ASocketLeftBehindByACrashedCopyIsTakenOver)
{
    // An empty file where the socket would be plays the part of one that a crashed copy left
    // behind.
    QFile stale(platform::AppInstance::socketPath(key));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    platform::AppInstance first(key, Role::kHoldsDataFolder);
    EXPECT_FALSE(first.PrevInstance());
    EXPECT_TRUE(platform::AppInstance(key, Role::kAsksOnly).PrevInstance());
}

} // namespace
