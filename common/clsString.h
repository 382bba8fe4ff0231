/*
 * Declares stateless text helpers: access to separated lists by item number, trimming, padding,
 * quoting, filtering by single-byte character class, and predicates that answer with a Flag. The
 * list members scan left to right for the separator, and an empty separator makes the whole text a
 * single item.
 */
#pragma once

#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// Separated lists and string helpers. Positions count from 1; counts and lengths held in
// 16 bits end in the Overflow error past 32767. Members keep no state and never write to
// their arguments.
class clsString {
public:
    using Flag = platform::Flag;

    // Adds cSep only when both texts hold more than spaces; otherwise it returns whichever one
    // does, and cTarget when neither does.
    QString TextConcat(const QString& cTarget, const QString& cAdd, const QString& cSep) const;
    Flag IsEmptyString(const QString& cTarget) const;
    QString FormatSortCode(const QString& cSC) const;
    QString StripLowerCase(const QString& cText) const;
    QVariant GetNewLine() const;
    // Floors nVal, so -3.5 gives -4; a number wider than nLen gives an empty string rather than a
    // cut one.
    QString GetNumeric(float nVal, std::int16_t nLen, const QString& cPad) const;
    QString Hash(const QVariant& dDate) const;
    std::int16_t IsAlphaNumKey(std::int16_t nKeyAscii) const;
    Flag IsControlChar(std::int16_t nAscii) const;
    Flag IsValidNumber(const QString& cValue, std::int16_t lBlankOK, Flag lMsg) const;
    Flag IsVowel(const QString& cChar, std::int16_t lH) const;
    Flag IsWildCard(const QString& cChar) const;
    QString StripRight(const QString& cText, std::int16_t n) const;
    QString StripEnds(const QString& cText, std::int16_t nLeft, std::int16_t nRight) const;
    QString PadLeading(const QString& cString, std::int16_t nLen, const QString& cPad) const;
    QString PadTrailing(const QString& cString, std::int16_t nLen, const QString& cPad) const;
    QString Proper(const QString& cText, std::int16_t lIncCaps, const QString& cQualChars) const;
    QString Quote(const QString& cString) const;
    QString Quote2(const QString& cString) const;
    QVariant RemoveNonAlpha(const QString& cText, std::int16_t lSpaces) const;
    QVariant RemoveNonNum(const QString& cText, std::int16_t lSpaces) const;
    QVariant RepeatString(std::int16_t nTimes, const QString& cRepeat) const;
    QString StripLeft(const QString& cText, std::int16_t n) const;
    QString SingleSpace(const QString& cText, const QString& cSep) const;
    QString SquareB(const QString& cValue) const;
    std::int16_t TextCount(const QString& cText, const QString& cTarget) const;
    std::int16_t TextCountList(const QString& cText, const QString& cTargetList, const QString& cSep) const;
    // An nItem of 0 or less gives the last item, and one past the item count gives an empty
    // string; items come back trimmed of spaces.
    QString TextItem(const QString& cPellmar, const QString& cSep, std::int16_t nItem) const;
    QString TextItemInsert(const QString& cPellmar, const QString& cSep, std::int16_t nItem,
                           const QString& cNewValue) const;
    // Items are compared untrimmed and case-sensitively; 0 means that no item matched.
    std::int32_t TextItemPos(const QString& cPellmar, const QString& cTarget, const QString& cSep) const;
    QString TextItems(const QString& cPellmar, const QString& cSep, std::int16_t nItem1, std::int16_t nItem2) const;
    // Returns the list unchanged when cSep is empty or nItem lies past the last item.
    QString TextItemSet(const QString& cPellmar, const QString& cSep, std::int16_t nItem,
                        const QString& cNewValue) const;
    QString TextReplace(const QString& cText, const QString& cOut, const QString& cIn) const;
    QString TextReverse(const QString& cText) const;
    // Only a one-character cTarget trims; any other cTarget leaves cText as it is, and a text made
    // only of the target character becomes empty.
    QString TextTrim(const QString& cTarget, const QString& cText) const;
    std::int16_t GetLastCharPos(const QString& cText, const QString& cChar) const;
    QString TextRotate(const QString& cText, const QString& cTarget) const;
    QString TextReplace2(const QString& cText, const QString& cOut, const QString& cIn,
                         std::optional<Flag> bIgnoreCase = std::nullopt) const;
};
