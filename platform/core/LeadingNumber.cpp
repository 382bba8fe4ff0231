#include "platform/core/LeadingNumber.h"

#include <QByteArray>

namespace platform {

namespace {

bool isDigit(QStringView text, qsizetype i) { return i < text.size() && text[i] >= u'0' && text[i] <= u'9'; }

qsizetype skipDigits(QStringView text, qsizetype i)
{
    while (isDigit(text, i))
        ++i;
    return i;
}

// Only spaces and tabs are blanks; a line break ends a whole number.
bool isBlank(QStringView text, qsizetype i) { return i < text.size() && (text[i] == u' ' || text[i] == u'\t'); }

struct NumberAtStart {
    std::optional<double> value; // nothing when the text does not start with a number
    qsizetype end = 0;           // index just past the number
};

NumberAtStart numberAtStart(QStringView text)
{
    qsizetype i = 0;
    while (isBlank(text, i))
        ++i;

    QByteArray number;
    // A sign alone is no number: "-" has no digits and gives nothing.
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        number.append(static_cast<char>(text[i++].unicode()));
    const qsizetype wholeStart = i;
    i = skipDigits(text, i);
    number.append(text.sliced(wholeStart, i - wholeStart).toLatin1());
    // Digits on either side of the point are enough, so ".5" reads as 0.5.
    bool hasDigits = i > wholeStart;
    if (i < text.size() && text[i] == u'.') {
        const qsizetype fractionStart = ++i;
        i = skipDigits(text, i);
        number.append('.').append(text.sliced(fractionStart, i - fractionStart).toLatin1());
        hasDigits = hasDigits || i > fractionStart;
    }
    // An empty result with end 0 makes wholeNumber reject any text that does not start with a
    // number.
    if (!hasDigits)
        return {};

    // An exponent counts only when digits follow its letter and sign.
    if (i < text.size() && QStringView(u"eEdD").contains(text[i])) {
        qsizetype digitsStart = i + 1;
        if (digitsStart < text.size() && (text[digitsStart] == u'-' || text[digitsStart] == u'+'))
            ++digitsStart;
        const qsizetype end = skipDigits(text, digitsStart);
        // In "2e" or "2e+" the scan stops at the letter: leadingNumber gives 2 and wholeNumber
        // rejects the text.
        if (end > digitsStart) {
            // Whichever letter the text used, the copy holds "e", and the slice keeps the sign:
            // "1.5d3" becomes "1.5e3", giving 1500.
            number.append('e').append(text.sliced(i + 1, end - i - 1).toLatin1());
            i = end;
        }
    }
    return {number.toDouble(), i};
}

} // namespace

double leadingNumber(QStringView text) { return numberAtStart(text).value.value_or(0); }

std::optional<double> wholeNumber(QStringView text)
{
    const NumberAtStart number = numberAtStart(text);
    qsizetype i = number.end;
    while (isBlank(text, i))
        ++i;
    if (i < text.size())
        return std::nullopt;
    return number.value;
}

} // namespace platform
