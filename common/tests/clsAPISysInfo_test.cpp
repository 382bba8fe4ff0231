/*
 * Checks where GetMSInfo looks for the system information program. With no registry values it
 * answers the bare program name, a shared tools folder is joined with that name, and a registered
 * path wins over the folder.
 */
#include "common/clsAPISysInfo.h"
#include "platform/files/RegistryStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SystemInformation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Each test points JUBILOX_HOME at its own empty temporary folder; the first test relies
        // on finding no values there.
        qputenv("JUBILOX_HOME", home.path().toUtf8());
    }
    void TearDown() override { qunsetenv("JUBILOX_HOME"); }

    static void put(const QString& key, const QString& name, const QString& value)
    {
        const platform::RegistryStore store;
        platform::RegistryKey handle;
        // A fatal assertion here only leaves put, so the test carries on and then fails at its own
        // expectation.
        ASSERT_EQ(store.createKey(platform::kHkeyLocalMachine, key, handle), platform::RegistryStatus::kSuccess);
        ASSERT_EQ(store.setValue(handle, name, value), platform::RegistryStatus::kSuccess);
    }

    QTemporaryDir home;
};

TEST_F(SystemInformation, WithoutRegistryEntriesTheProgramIsMsinfo32)
{
    EXPECT_EQ(clsAPISysInfo().GetMSInfo(), u"msinfo32.exe"_s);
}

TEST_F(SystemInformation, TheToolsFolderIsJoinedWithTheProgramName)
{
    put(u"SOFTWARE\\Microsoft\\Shared Tools Location"_s, u"MSINFO"_s, u"/opt/tools"_s);
    EXPECT_EQ(clsAPISysInfo().GetMSInfo(), u"/opt/tools/msinfo32.exe"_s);
}

TEST_F(SystemInformation, TheRegisteredPathComesFirst)
{
    put(u"SOFTWARE\\Microsoft\\Shared Tools Location"_s, u"MSINFO"_s, u"/opt/tools"_s);
    put(u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"_s, u"path"_s, u"/usr/bin/hardinfo"_s);
    EXPECT_EQ(clsAPISysInfo().GetMSInfo(), u"/usr/bin/hardinfo"_s);
}

} // namespace
