#include "platform/system/AppInstance.h"
#include "platform/testing/Eventually.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::AppInstance;

namespace {

using platform::testing::eventually;

class AppInstanceTest : public ::testing::Test {
protected:
    AppInstanceTest()
    {
        QObject::connect(&first, &AppInstance::frontRequested,
                         [this](const QString& title) { requests.append(title); });
    }

    const QString key = u"Jubilox test "_s + QUuid::createUuid().toString();
    AppInstance first{key};
    QStringList requests;
};

TEST_F(AppInstanceTest, TheRequestedTitleArrivesAsSent)
{
    ASSERT_FALSE(first.PrevInstance());
    EXPECT_FALSE(first.requestFront(u"nobody earlier"_s));

    const QString title = u"  Jubilox – Katalog \u00e9 "_s;
    AppInstance second(key);
    ASSERT_TRUE(second.PrevInstance());
    EXPECT_TRUE(second.requestFront(title));
    EXPECT_TRUE(eventually([this] { return !requests.isEmpty(); }));
    EXPECT_EQ(requests, QStringList{title});
    // One request per copy: the connection is closed after it.
    EXPECT_FALSE(second.requestFront(title));
}

TEST_F(AppInstanceTest, ARequestWithoutItsLineEndIsCutOffAtTheLimit)
{
    QLocalSocket peer;
    peer.connectToServer(AppInstance::socketPath(key));
    ASSERT_TRUE(peer.waitForConnected());
    peer.write(QByteArray(5000, 'x'));
    peer.flush();
    EXPECT_TRUE(eventually([&peer] { return peer.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_TRUE(requests.isEmpty());
}

} // namespace
