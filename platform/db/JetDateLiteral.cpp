/*
 * Parses the inside of a #...# literal by trying the month-first pattern, then the year-first
 * pattern, and otherwise reading the whole text as a time on 30 December 1899. The time part is
 * parsed by timeOf. The date is then checked for a real calendar day with a year from 100 to 9999
 * before being formatted as the stored text.
 */
#include "platform/db/JetDateLiteral.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Two-digit years pivot at 30: "29" gives 2029 and "30" gives 1930. Three or four digits are used
// as written, so "099" gives year 99, which the year check later refuses.
int fullYear(const QString& digits)
{
    const int year = digits.toInt();
    if (digits.size() > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

std::optional<QTime> timeOf(const QString& text)
{
    // No time part means midnight.
    if (text.isEmpty())
        return QTime(0, 0);
    // Minutes need exactly two digits, seconds are optional, and "AM" or "PM" may follow with or
    // without a space, in any letter case.
    static const QRegularExpression pattern(uR"(^(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\s*([AaPp])[Mm])?$)"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int hours = match.captured(1).toInt();
    const QString half = match.captured(4).toUpper();
    if (!half.isEmpty()) {
        if (hours < 1 || hours > 12)
            return std::nullopt;
        // With AM or PM, hours 12 becomes 0 before PM adds 12: "12:05 AM" gives 00:05, "12:05 PM"
        // gives 12:05 and "1:30 pm" gives 13:30. Without it, QTime's check bounds the hours to 0
        // to 23.
        hours = hours % 12 + (half == u"P"_s ? 12 : 0);
    }
    const QTime time(hours, match.captured(2).toInt(), match.captured(3).isEmpty() ? 0 : match.captured(3).toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

std::optional<QString> jetDateLiteralText(QStringView inside)
{
    // The backreference \2 makes both separators the same, so "1/2-2024" matches neither pattern.
    static const QRegularExpression monthFirst(uR"(^(\d{1,2})([/-])(\d{1,2})\2(\d{2}|\d{4})(?:\s+(.*))?$)"_s);
    static const QRegularExpression yearFirst(uR"(^(\d{4})([/-])(\d{1,2})\2(\d{1,2})(?:\s+(.*))?$)"_s);
    const QString text = inside.trimmed().toString();
    QDate date;
    QString timeText;
    // The month-first pattern cannot match "2024-01-02" because it allows at most two digits
    // before the first separator, so such text falls through to the year-first pattern.
    if (const QRegularExpressionMatch match = monthFirst.match(text); match.hasMatch()) {
        date = QDate(fullYear(match.captured(4)), match.captured(1).toInt(), match.captured(3).toInt());
        timeText = match.captured(5).trimmed();
    } else if (const QRegularExpressionMatch iso = yearFirst.match(text); iso.hasMatch()) {
        date = QDate(iso.captured(1).toInt(), iso.captured(3).toInt(), iso.captured(4).toInt());
        timeText = iso.captured(5).trimmed();
    } else {
        date = QDate(1899, 12, 30);
        timeText = text;
        // A literal of blank text is refused rather than read as midnight.
        if (timeText.isEmpty())
            return std::nullopt;
    }
    const std::optional<QTime> time = timeOf(timeText);
    // An impossible day such as 2/30/2024 makes an invalid QDate, and the literal is refused.
    if (!date.isValid() || date.year() < 100 || date.year() > 9999 || !time)
        return std::nullopt;
    return date.toString(u"yyyy-MM-dd"_s) + u' ' + time->toString(u"HH:mm:ss"_s);
}

} // namespace platform
