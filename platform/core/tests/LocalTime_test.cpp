/*
 * Checks localDateTime against QDateTime in the same named zone, for instants around summer-time
 * changes, a leap day and dates before 1970, with TZ set for each zone and readLocalZone called so
 * that the change is taken up.
 */
#include "platform/core/LocalTime.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// A zone of the test's own choosing, for the length of a test.
class ZoneOfTheTest {
public:
    // Keeps TZ's old value and whether it was set at all, so the destructor can tell an empty
    // value from no value.
    explicit ZoneOfTheTest(const char* zone)
        : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        platform::readLocalZone();
    }
    // Puts TZ back, or unsets it, and reads the zone again so later tests see the machine's own
    // zone.
    ~ZoneOfTheTest()
    {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        platform::readLocalZone();
    }
    // A copy would restore TZ a second time when it went.
    ZoneOfTheTest(const ZoneOfTheTest&) = delete;
    ZoneOfTheTest& operator=(const ZoneOfTheTest&) = delete;

private:
    QByteArray old_;
    bool had_;
};

TEST(LocalTime, AnInstantReadsAsQtReadsItInLocalTimeAlsoAroundSummerTimeAndBefore1970)
{
    // Lord Howe's summer time shifts the clock by half an hour, so steps of an hour alone would
    // not test it.
    for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "UTC"}) {
        SCOPED_TRACE(zone);
        const ZoneOfTheTest chosen(zone);
        const QTimeZone place{QByteArray(zone)};
        ASSERT_TRUE(place.isValid());
        const qint64 hour = 3600 * 1000;
        // Hours around the changes of 2021 in both directions, a leap day, 1969 and 1901.
        for (const QDateTime& start : {QDateTime(QDate(2021, 3, 27), QTime(20, 0), Qt::UTC),
                                       QDateTime(QDate(2021, 10, 30), QTime(20, 0), Qt::UTC),
                                       QDateTime(QDate(2021, 4, 3), QTime(10, 0), Qt::UTC),
                                       QDateTime(QDate(2020, 2, 29), QTime(23, 0), Qt::UTC),
                                       QDateTime(QDate(1969, 12, 31), QTime(23, 0), Qt::UTC),
                                       QDateTime(QDate(1901, 6, 1), QTime(0, 0), Qt::UTC)}) {
            for (qint64 step = 0; step < 12; ++step) {
                // Twelve steps of half an hour cover six hours; 1 ms less puts each instant just
                // before a half-hour boundary, where a change lands.
                const qint64 msecs = start.toMSecsSinceEpoch() + step * hour / 2 - 1;
                const QDateTime expected = QDateTime::fromMSecsSinceEpoch(msecs, place);
                const QDateTime local = platform::localDateTime(msecs);
                SCOPED_TRACE(expected.toString(Qt::ISODateWithMs).toStdString());
                // The instant must survive as well as the wall-clock date and time.
                EXPECT_EQ(local.toMSecsSinceEpoch(), msecs);
                EXPECT_EQ(local.date(), expected.date());
                EXPECT_EQ(local.time(), expected.time());
            }
        }
    }
}

} // namespace
