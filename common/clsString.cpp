#include "common/clsString.h"

#include "common/clsMessage.h"
#include "platform/core/DateVariant.h"
#include "platform/core/Limits.h"
#include "platform/core/OleDate.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextCodec.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;
using platform::checkedInt16;
using platform::isSet;
using platform::kFalse;
using platform::kTrue;
using platform::toFlag;

namespace {

const QString kSource = u"Common"_s;
constexpr QChar kSpace = u' ';

// Only code 32 counts as a space: a Tab inside an item is data.
QStringView trimSpaces(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == kSpace)
        ++first;
    while (last > first && text[last - 1] == kSpace)
        --last;
    return text.sliced(first, last - first);
}

bool hasNonSpace(QStringView text) { return !trimSpaces(text).isEmpty(); }

// An empty separator occurs nowhere, so such a list is a single item and no scan can
// stand still on it.
qsizetype findSep(QStringView list, QStringView sep, qsizetype from)
{
    return sep.isEmpty() ? -1 : list.indexOf(sep, from);
}

struct ItemSpan {
    bool beyond = false;
    qsizetype start = 0; // index of the item's first character
    qsizetype end = 0;   // index just past the item
};

// Item nItem of the list; 0 or less is the last item.
ItemSpan scanItem(QStringView list, QStringView sep, std::int16_t nItem)
{
    qsizetype start = 0;
    std::int16_t counter = 0;
    for (qsizetype p = findSep(list, sep, start); p >= 0; p = findSep(list, sep, start)) {
        counter = checkedInt16(counter + 1, kSource);
        if (counter == nItem)
            return {false, start, p};
        start = p + sep.size();
    }
    return {counter + 1 < nItem, start, list.size()};
}

std::int16_t countOf(QStringView text, QStringView target)
{
    checkedInt16(target.size(), kSource);
    if (text.isEmpty() || target.isEmpty())
        return 0;
    std::int16_t count = 0;
    for (qsizetype p = text.indexOf(target); p >= 0; p = text.indexOf(target, p + target.size()))
        count = checkedInt16(count + 1, kSource);
    return count;
}

// A replacement keeps its match position (from 1) and the positions just past the removed
// and the inserted text within 16 bits.
void checkReplacePosition(qsizetype position, qsizetype outLength, qsizetype inLength)
{
    checkedInt16(position, kSource);
    checkedInt16(position + outLength, kSource);
    checkedInt16(position + inLength, kSource);
}

// Matches are searched in the original text only: the search resumes after each inserted
// text, so a cIn that holds cOut is never looked into again.
QString replaceAll(const QString& text, const QString& out, const QString& in, Qt::CaseSensitivity cs)
{
    if (out.isEmpty())
        return text;
    qsizetype p = text.indexOf(out, 0, cs);
    if (p < 0)
        return text;
    QString result;
    qsizetype from = 0;
    qsizetype shift = 0; // where the result stands ahead of (or behind) the text
    for (; p >= 0; p = text.indexOf(out, from, cs)) {
        checkReplacePosition(p + 1 + shift, out.size(), in.size());
        result += QStringView(text).sliced(from, p - from);
        result += in;
        shift += in.size() - out.size();
        from = p + out.size();
    }
    result += QStringView(text).sliced(from);
    return result;
}

// The code (0 to 255) of a character of the single-byte character set, or -1.
int singleByteCode(QChar c)
{
    static const QHash<char16_t, int> codes = [] {
        QByteArray all(256, Qt::Uninitialized);
        for (int code = 0; code < 256; ++code)
            all[code] = static_cast<char>(code);
        const QString characters = platform::fromWindows1252(all);
        QHash<char16_t, int> map;
        map.reserve(256);
        for (int code = 0; code < 256; ++code)
            map.insert(characters.at(code).unicode(), code);
        return map;
    }();
    return codes.value(c.unicode(), -1);
}

// How many removed characters so far had a code up to a given one. Removing code by code in
// ascending order means a character goes once every removed character before it with a
// smaller or equal code has gone, and that is the position its removal must keep in 16 bits.
class RemovedCodes {
public:
    void add(int code)
    {
        for (int i = code + 1; i < static_cast<int>(tree_.size()); i += i & -i)
            ++tree_[i];
    }
    qsizetype upTo(int code) const
    {
        qsizetype count = 0;
        for (int i = code + 1; i > 0; i -= i & -i)
            count += tree_[i];
        return count;
    }

private:
    std::array<qsizetype, 257> tree_{};
};

// One pass with the result (and the Overflow) of replacing each code of the set that is
// to go, from 0 to 255, by the empty text. Characters outside the set stay.
template <typename Removes>
QString filterSingleByte(const QString& text, Removes removes)
{
    QString result;
    result.reserve(text.size());
    RemovedCodes removed;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int code = singleByteCode(c);
        if (code < 0 || !removes(code)) {
            result += c;
            continue;
        }
        checkReplacePosition(i + 1 - removed.upTo(code), 1, 0);
        removed.add(code);
    }
    return result;
}

bool inRange(int code, char16_t first, char16_t last) { return code >= first && code <= last; }

bool isDigitOrPoint(QChar c) { return inRange(c.unicode(), u'0', u'9') || c == u'.'; }

QString pad(const QString& text, std::int16_t nLen, const QString& cPad, bool leading)
{
    if (nLen < 0)
        return {};
    if (text.size() >= nLen)
        return text.left(nLen);
    if (cPad.isEmpty())
        return {};
    const QString fill(nLen - text.size(), cPad.front());
    return leading ? fill + text : text + fill;
}

} // namespace

QString clsString::TextConcat(const QString& cTarget, const QString& cAdd, const QString& cSep) const
{
    if (hasNonSpace(cTarget) && hasNonSpace(cAdd))
        return cTarget + cSep + cAdd;
    return hasNonSpace(cAdd) ? cAdd : cTarget;
}

clsString::Flag clsString::IsEmptyString(const QString& cTarget) const { return toFlag(!hasNonSpace(cTarget)); }

QString clsString::FormatSortCode(const QString& cSC) const
{
    if (cSC.isEmpty())
        return {};
    const QString digits = RemoveNonNum(cSC, kTrue).toString();
    return digits.mid(0, 2) + u'-' + digits.mid(2, 2) + u'-' + digits.mid(4, 2);
}

QString clsString::StripLowerCase(const QString& cText) const
{
    return filterSingleByte(cText, [](int code) { return !inRange(code, u'A', u'Z'); });
}

QVariant clsString::GetNewLine() const { return QVariant(u"\r\n"_s); }

QString clsString::GetNumeric(float nVal, std::int16_t nLen, const QString& cPad) const
{
    // Adding zero turns a floor of -0 into 0, which prints without a sign.
    const double whole = std::floor(static_cast<double>(nVal)) + 0.0;
    if (!std::isfinite(whole))
        return {};
    const QString number = QString::number(whole, 'f', 0);
    if (number.size() > nLen)
        return {};
    return PadLeading(number, nLen, cPad);
}

QString clsString::Hash(const QVariant& dDate) const
{
    // The calendar date alone: read in UTC so that no daylight-saving gap can move it.
    const QDate date = platform::fromOleDate(platform::toDateValue(dDate), Qt::UTC).date();
    return u'#' + date.toString(u"M-d-yyyy"_s) + u'#';
}

std::int16_t clsString::IsAlphaNumKey(std::int16_t nKeyAscii) const
{
    const bool alphaNum = inRange(nKeyAscii, u'0', u'9') || inRange(nKeyAscii, u'A', u'Z') || inRange(nKeyAscii, u'a', u'z');
    return alphaNum ? -1 : 0;
}

clsString::Flag clsString::IsControlChar(std::int16_t nAscii) const { return toFlag(nAscii < 32 || nAscii >= 127); }

clsString::Flag clsString::IsValidNumber(const QString& cValue, std::int16_t lBlankOK, Flag lMsg) const
{
    const bool blank = !hasNonSpace(cValue);
    if (blank && isSet(lBlankOK))
        return kTrue;
    if (!blank) {
        // The filter leaves characters outside the single-byte set in place, so they are
        // refused on their own: a text of other scripts' letters is no number either.
        const bool nothingRemoved = RemoveNonNum(cValue, kTrue).toString().size() == cValue.size();
        if (nothingRemoved && std::all_of(cValue.cbegin(), cValue.cend(), isDigitOrPoint))
            return kTrue;
    }
    if (lMsg == kTrue)
        clsMessage().MsgError(u"Invalid number in record!"_s);
    return kFalse;
}

clsString::Flag clsString::IsVowel(const QString& cChar, std::int16_t lH) const
{
    if (cChar.isEmpty())
        return kFalse;
    const QString vowels = isSet(lH) ? u"AEIOUaeiouHh"_s : u"AEIOUaeiou"_s;
    return toFlag(vowels.contains(cChar.front()));
}

clsString::Flag clsString::IsWildCard(const QString& cChar) const
{
    return toFlag(cChar.size() == 1 && u"*?#"_s.contains(cChar.front()));
}

QString clsString::StripRight(const QString& cText, std::int16_t n) const
{
    checkedInt16(cText.size(), kSource);
    if (n <= 0)
        return cText;
    if (cText.size() < n)
        return {};
    return cText.left(cText.size() - n);
}

QString clsString::StripEnds(const QString& cText, std::int16_t nLeft, std::int16_t nRight) const
{
    checkedInt16(cText.size(), kSource);
    if (nLeft < 0 || nRight < 0)
        platform::raiseError(platform::kErrInvalidCall, kSource);
    if (cText.size() < nLeft + nRight)
        return {};
    return cText.mid(nLeft, cText.size() - nLeft - nRight);
}

QString clsString::PadLeading(const QString& cString, std::int16_t nLen, const QString& cPad) const
{
    return pad(cString, nLen, cPad, true);
}

QString clsString::PadTrailing(const QString& cString, std::int16_t nLen, const QString& cPad) const
{
    return pad(cString, nLen, cPad, false);
}

QString clsString::Proper(const QString& cText, std::int16_t lIncCaps, const QString& cQualChars) const
{
    // The leading space makes the first character of the text start a word.
    QString copy = u' ' + cText;
    if (isSet(lIncCaps))
        copy = copy.toLower();
    checkedInt16(copy.size(), kSource);
    for (qsizetype i = 1; i < copy.size(); ++i) {
        const QChar before = copy.at(i - 1);
        const QChar c = copy.at(i);
        const bool wordStart = before == kSpace || before == u'\r' || cQualChars.contains(before) ||
                               (before == u'\n' && c >= u'a' && c <= u'z');
        if (wordStart)
            copy[i] = c.toUpper();
    }
    return copy.sliced(1);
}

QString clsString::Quote(const QString& cString) const
{
    return u'\'' + TextReplace(cString, u"'"_s, u"''"_s) + u'\'';
}

QString clsString::Quote2(const QString& cString) const
{
    return u'"' + TextReplace(cString, u"\""_s, u"\"\""_s) + u'"';
}

QVariant clsString::RemoveNonAlpha(const QString& cText, std::int16_t lSpaces) const
{
    const bool keepSpaces = !isSet(lSpaces);
    return filterSingleByte(cText, [keepSpaces](int code) {
        return !(inRange(code, u'A', u'Z') || inRange(code, u'a', u'z') || (keepSpaces && code == kSpace.unicode()));
    });
}

QVariant clsString::RemoveNonNum(const QString& cText, std::int16_t lSpaces) const
{
    const bool keepSpaces = !isSet(lSpaces);
    return filterSingleByte(cText, [keepSpaces](int code) {
        return !(inRange(code, u'0', u'9') || code == u'.' || (keepSpaces && code == kSpace.unicode()));
    });
}

QVariant clsString::RepeatString(std::int16_t nTimes, const QString& cRepeat) const
{
    return QVariant(nTimes <= 0 ? QString() : cRepeat.repeated(nTimes));
}

QString clsString::StripLeft(const QString& cText, std::int16_t n) const
{
    checkedInt16(cText.size(), kSource);
    if (n <= 0)
        return cText;
    if (cText.size() < n)
        return {};
    return cText.mid(n);
}

QString clsString::SingleSpace(const QString& cText, const QString& cSep) const
{
    QString text = trimSpaces(cText).toString();
    const QString doubled = cSep + cSep;
    for (;;) {
        QString next = TextReplace(text, doubled, cSep);
        if (next == text)
            return text;
        text = std::move(next);
    }
}

// A "]" inside the name is doubled, so a name from outside cannot close the brackets early.
QString clsString::SquareB(const QString& cValue) const
{
    QString escaped = cValue;
    escaped.replace(u"]"_s, u"]]"_s);
    return u'[' + escaped + u']';
}

std::int16_t clsString::TextCount(const QString& cText, const QString& cTarget) const
{
    return countOf(cText, cTarget);
}

std::int16_t clsString::TextCountList(const QString& cText, const QString& cTargetList, const QString& cSep) const
{
    const QStringView list(cTargetList);
    std::int16_t items = 0;
    std::int16_t sum = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype p = findSep(list, cSep, start);
        items = checkedInt16(items + 1, kSource);
        const qsizetype end = p < 0 ? list.size() : p;
        sum = checkedInt16(sum + countOf(cText, trimSpaces(list.sliced(start, end - start))), kSource);
        if (p < 0)
            return sum;
        start = p + cSep.size();
    }
}

QString clsString::TextItem(const QString& cPellmar, const QString& cSep, std::int16_t nItem) const
{
    const ItemSpan span = scanItem(cPellmar, cSep, nItem);
    if (span.beyond)
        return {};
    return trimSpaces(QStringView(cPellmar).sliced(span.start, span.end - span.start)).toString();
}

QString clsString::TextItemInsert(const QString& cPellmar, const QString& cSep, std::int16_t nItem,
                                  const QString& cNewValue) const
{
    // Without a separator the new value could not be told apart from the list again.
    if (cSep.isEmpty())
        return cPellmar;
    const ItemSpan span = scanItem(cPellmar, cSep, nItem);
    if (span.beyond)
        return cPellmar + cSep + cNewValue;
    checkedInt16(cPellmar.size(), kSource);
    const QStringView list(cPellmar);
    if (list.isEmpty())
        return cNewValue;
    return list.first(span.start) + cNewValue + cSep + list.sliced(span.start);
}

std::int32_t clsString::TextItemPos(const QString& cPellmar, const QString& cTarget, const QString& cSep) const
{
    // Items are compared one by one rather than by finding the target framed in separators:
    // a framed search can match across a separator that repeats itself ("||" in "a|||b") or
    // a target that holds the separator, and then names an item that is not equal.
    const QStringView list(cPellmar);
    qsizetype number = 0;
    qsizetype start = 0;
    for (;;) {
        ++number;
        const qsizetype p = findSep(list, cSep, start);
        const qsizetype end = p < 0 ? list.size() : p;
        if (list.sliced(start, end - start) == cTarget) {
            // The item's start is where its leading separator stands in the framed list.
            checkedInt16(start + 1, kSource);
            return static_cast<std::int32_t>(number);
        }
        if (p < 0)
            return 0;
        start = p + cSep.size();
    }
}

QString clsString::TextItems(const QString& cPellmar, const QString& cSep, std::int16_t nItem1,
                             std::int16_t nItem2) const
{
    // The end of the list counts as one more separator occurrence; it is taken at the end
    // itself, never found in the list joined to a separator, where it could run into the
    // list's last characters.
    const QStringView list(cPellmar);
    qsizetype start = 0;
    qsizetype itemStart = 0;
    std::int16_t counter = 0;
    for (;;) {
        const qsizetype found = findSep(list, cSep, itemStart);
        const qsizetype p = found < 0 ? list.size() : found;
        counter = checkedInt16(counter + 1, kSource);
        if (counter == nItem1)
            start = itemStart;
        if (counter == nItem2)
            return trimSpaces(list.sliced(start, p - start)).toString();
        if (found < 0)
            break;
        itemStart = p + cSep.size();
    }
    if (counter < nItem1)
        return {};
    return trimSpaces(list.sliced(start)).toString();
}

QString clsString::TextItemSet(const QString& cPellmar, const QString& cSep, std::int16_t nItem,
                               const QString& cNewValue) const
{
    // Without a separator the list would lose its shape as a list.
    if (cSep.isEmpty())
        return cPellmar;
    const ItemSpan span = scanItem(cPellmar, cSep, nItem);
    if (span.beyond)
        return cPellmar;
    checkedInt16(cPellmar.size(), kSource);
    const QStringView list(cPellmar);
    return list.first(span.start) + cNewValue + list.sliced(span.end);
}

QString clsString::TextReplace(const QString& cText, const QString& cOut, const QString& cIn) const
{
    return replaceAll(cText, cOut, cIn, Qt::CaseSensitive);
}

QString clsString::TextReverse(const QString& cText) const
{
    checkedInt16(cText.size(), kSource);
    QString reversed = cText;
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

QString clsString::TextTrim(const QString& cTarget, const QString& cText) const
{
    const qsizetype length = checkedInt16(cText.size(), kSource);
    if (cTarget.size() != 1)
        return cText;
    const QChar trimmed = cTarget.front();
    qsizetype leading = 0;
    while (leading < length && cText.at(leading) == trimmed)
        ++leading;
    qsizetype trailing = 0;
    while (trailing < length && cText.at(length - 1 - trailing) == trimmed)
        ++trailing;
    if (leading + trailing > length)
        return {};
    return cText.mid(leading, length - leading - trailing);
}

std::int16_t clsString::GetLastCharPos(const QString& cText, const QString& cChar) const
{
    checkedInt16(cText.size(), kSource);
    if (cChar.size() != 1)
        return 0;
    return static_cast<std::int16_t>(cText.lastIndexOf(cChar.front()) + 1);
}

QString clsString::TextRotate(const QString& cText, const QString& cTarget) const
{
    if (cTarget.isEmpty())
        return cText;
    const qsizetype length = cText.size();
    checkedInt16(2 * length, kSource);
    // Rotations repeat after the text's length, so the first length of them are all there are.
    const QString twice = cText + cText;
    for (qsizetype k = 0; k < length; ++k) {
        const QStringView rotation = QStringView(twice).sliced(k, length);
        if (rotation.startsWith(cTarget, Qt::CaseInsensitive))
            return rotation.toString();
    }
    return cText;
}

QString clsString::TextReplace2(const QString& cText, const QString& cOut, const QString& cIn,
                                std::optional<Flag> bIgnoreCase) const
{
    const bool ignoreCase = bIgnoreCase.has_value() && isSet(*bIgnoreCase);
    return replaceAll(cText, cOut, cIn, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
}
