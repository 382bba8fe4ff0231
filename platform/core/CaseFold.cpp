/*
 * Folds letter case per code point: ASCII is lowered directly, multi-code-point foldings come from
 * a sorted table, and every other code point uses QChar's simple folding. UTF-16 input is first
 * turned into UCS-4, while UTF-8 input is decoded here, with malformed bytes read as U+FFFD. The
 * UTF-8 comparison walks both texts byte by byte while they are ASCII, then switches to
 * FoldedReader, which folds lazily so a comparison can stop at the first difference.
 */
#include "platform/core/CaseFold.h"

#include <QChar>
#include <QList>

#include <algorithm>
#include <array>
#include <iterator>

namespace platform {

namespace {

// One table row: a code point and the up to three UTF-16 units it folds to, each of which fits a
// char16_t and so lies in the BMP.
struct FullFolding {
    char32_t codePoint;
    std::array<char16_t, 3> folded; // zero-padded
};

// The code points whose full folding differs from the simple one-to-one folding (status "F"
// of the Unicode case folding data); every other code point folds as QChar folds it.
constexpr FullFolding kFullFoldings[] = {
    {0x00DF, {0x0073, 0x0073, 0x0000}},
    {0x0130, {0x0069, 0x0307, 0x0000}},
    {0x0149, {0x02BC, 0x006E, 0x0000}},
    {0x01F0, {0x006A, 0x030C, 0x0000}},
    {0x0390, {0x03B9, 0x0308, 0x0301}},
    {0x03B0, {0x03C5, 0x0308, 0x0301}},
    {0x0587, {0x0565, 0x0582, 0x0000}},
    {0x1E96, {0x0068, 0x0331, 0x0000}},
    {0x1E97, {0x0074, 0x0308, 0x0000}},
    {0x1E98, {0x0077, 0x030A, 0x0000}},
    {0x1E99, {0x0079, 0x030A, 0x0000}},
    {0x1E9A, {0x0061, 0x02BE, 0x0000}},
    {0x1E9E, {0x0073, 0x0073, 0x0000}},
    {0x1F50, {0x03C5, 0x0313, 0x0000}},
    {0x1F52, {0x03C5, 0x0313, 0x0300}},
    {0x1F54, {0x03C5, 0x0313, 0x0301}},
    {0x1F56, {0x03C5, 0x0313, 0x0342}},
    {0x1F80, {0x1F00, 0x03B9, 0x0000}},
    {0x1F81, {0x1F01, 0x03B9, 0x0000}},
    {0x1F82, {0x1F02, 0x03B9, 0x0000}},
    {0x1F83, {0x1F03, 0x03B9, 0x0000}},
    {0x1F84, {0x1F04, 0x03B9, 0x0000}},
    {0x1F85, {0x1F05, 0x03B9, 0x0000}},
    {0x1F86, {0x1F06, 0x03B9, 0x0000}},
    {0x1F87, {0x1F07, 0x03B9, 0x0000}},
    {0x1F88, {0x1F00, 0x03B9, 0x0000}},
    {0x1F89, {0x1F01, 0x03B9, 0x0000}},
    {0x1F8A, {0x1F02, 0x03B9, 0x0000}},
    {0x1F8B, {0x1F03, 0x03B9, 0x0000}},
    {0x1F8C, {0x1F04, 0x03B9, 0x0000}},
    {0x1F8D, {0x1F05, 0x03B9, 0x0000}},
    {0x1F8E, {0x1F06, 0x03B9, 0x0000}},
    {0x1F8F, {0x1F07, 0x03B9, 0x0000}},
    {0x1F90, {0x1F20, 0x03B9, 0x0000}},
    {0x1F91, {0x1F21, 0x03B9, 0x0000}},
    {0x1F92, {0x1F22, 0x03B9, 0x0000}},
    {0x1F93, {0x1F23, 0x03B9, 0x0000}},
    {0x1F94, {0x1F24, 0x03B9, 0x0000}},
    {0x1F95, {0x1F25, 0x03B9, 0x0000}},
    {0x1F96, {0x1F26, 0x03B9, 0x0000}},
    {0x1F97, {0x1F27, 0x03B9, 0x0000}},
    {0x1F98, {0x1F20, 0x03B9, 0x0000}},
    {0x1F99, {0x1F21, 0x03B9, 0x0000}},
    {0x1F9A, {0x1F22, 0x03B9, 0x0000}},
    {0x1F9B, {0x1F23, 0x03B9, 0x0000}},
    {0x1F9C, {0x1F24, 0x03B9, 0x0000}},
    {0x1F9D, {0x1F25, 0x03B9, 0x0000}},
    {0x1F9E, {0x1F26, 0x03B9, 0x0000}},
    {0x1F9F, {0x1F27, 0x03B9, 0x0000}},
    {0x1FA0, {0x1F60, 0x03B9, 0x0000}},
    {0x1FA1, {0x1F61, 0x03B9, 0x0000}},
    {0x1FA2, {0x1F62, 0x03B9, 0x0000}},
    {0x1FA3, {0x1F63, 0x03B9, 0x0000}},
    {0x1FA4, {0x1F64, 0x03B9, 0x0000}},
    {0x1FA5, {0x1F65, 0x03B9, 0x0000}},
    {0x1FA6, {0x1F66, 0x03B9, 0x0000}},
    {0x1FA7, {0x1F67, 0x03B9, 0x0000}},
    {0x1FA8, {0x1F60, 0x03B9, 0x0000}},
    {0x1FA9, {0x1F61, 0x03B9, 0x0000}},
    {0x1FAA, {0x1F62, 0x03B9, 0x0000}},
    {0x1FAB, {0x1F63, 0x03B9, 0x0000}},
    {0x1FAC, {0x1F64, 0x03B9, 0x0000}},
    {0x1FAD, {0x1F65, 0x03B9, 0x0000}},
    {0x1FAE, {0x1F66, 0x03B9, 0x0000}},
    {0x1FAF, {0x1F67, 0x03B9, 0x0000}},
    {0x1FB2, {0x1F70, 0x03B9, 0x0000}},
    {0x1FB3, {0x03B1, 0x03B9, 0x0000}},
    {0x1FB4, {0x03AC, 0x03B9, 0x0000}},
    {0x1FB6, {0x03B1, 0x0342, 0x0000}},
    {0x1FB7, {0x03B1, 0x0342, 0x03B9}},
    {0x1FBC, {0x03B1, 0x03B9, 0x0000}},
    {0x1FC2, {0x1F74, 0x03B9, 0x0000}},
    {0x1FC3, {0x03B7, 0x03B9, 0x0000}},
    {0x1FC4, {0x03AE, 0x03B9, 0x0000}},
    {0x1FC6, {0x03B7, 0x0342, 0x0000}},
    {0x1FC7, {0x03B7, 0x0342, 0x03B9}},
    {0x1FCC, {0x03B7, 0x03B9, 0x0000}},
    {0x1FD2, {0x03B9, 0x0308, 0x0300}},
    {0x1FD3, {0x03B9, 0x0308, 0x0301}},
    {0x1FD6, {0x03B9, 0x0342, 0x0000}},
    {0x1FD7, {0x03B9, 0x0308, 0x0342}},
    {0x1FE2, {0x03C5, 0x0308, 0x0300}},
    {0x1FE3, {0x03C5, 0x0308, 0x0301}},
    {0x1FE4, {0x03C1, 0x0313, 0x0000}},
    {0x1FE6, {0x03C5, 0x0342, 0x0000}},
    {0x1FE7, {0x03C5, 0x0308, 0x0342}},
    {0x1FF2, {0x1F7C, 0x03B9, 0x0000}},
    {0x1FF3, {0x03C9, 0x03B9, 0x0000}},
    {0x1FF4, {0x03CE, 0x03B9, 0x0000}},
    {0x1FF6, {0x03C9, 0x0342, 0x0000}},
    {0x1FF7, {0x03C9, 0x0342, 0x03B9}},
    {0x1FFC, {0x03C9, 0x03B9, 0x0000}},
    {0xFB00, {0x0066, 0x0066, 0x0000}},
    {0xFB01, {0x0066, 0x0069, 0x0000}},
    {0xFB02, {0x0066, 0x006C, 0x0000}},
    {0xFB03, {0x0066, 0x0066, 0x0069}},
    {0xFB04, {0x0066, 0x0066, 0x006C}},
    {0xFB05, {0x0073, 0x0074, 0x0000}},
    {0xFB06, {0x0073, 0x0074, 0x0000}},
    {0xFB13, {0x0574, 0x0576, 0x0000}},
    {0xFB14, {0x0574, 0x0565, 0x0000}},
    {0xFB15, {0x0574, 0x056B, 0x0000}},
    {0xFB16, {0x057E, 0x0576, 0x0000}},
    {0xFB17, {0x0574, 0x056D, 0x0000}},
};

// Binary search by code point, so kFullFoldings must stay sorted in ascending order; returns null
// when the code point has no row.
const FullFolding* findFullFolding(char32_t codePoint)
{
    const auto it = std::lower_bound(std::begin(kFullFoldings), std::end(kFullFoldings), codePoint,
                                     [](const FullFolding& entry, char32_t value) { return entry.codePoint < value; });
    return it != std::end(kFullFoldings) && it->codePoint == codePoint ? it : nullptr;
}

// Lowers A to Z only; for ASCII this equals case folding, which is why the ASCII paths skip the
// table.
char32_t asciiLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

// Decodes one UTF-8 sequence at pos and moves pos past it.
char32_t decodeUtf8(std::string_view text, std::size_t& pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the sequence length and its low bits the first payload bits;
    // minimum is the smallest value that length may encode.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text reads as U+FFFD and consumes only its lead byte.
    if (pos + length > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        // On a bad continuation byte only the lead is consumed, so the next byte is read again as
        // a possible start of a character.
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        value = (value << 6) | (next & 0x3F);
    }
    pos += length;
    // An overlong sequence, a value above U+10FFFF or a surrogate is still consumed whole. For
    // example, C0 80 decodes to 0, which is below the minimum 0x80, so it returns U+FFFD and pos
    // moves by 2.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0xFFFD;
    return value;
}

// Folds from byte pos to the end; each decode advances pos by at least one byte, so the loop
// always ends.
void appendFoldedUtf8(std::string_view text, std::size_t pos, std::u32string& out)
{
    while (pos < text.size())
        appendCaseFolded(decodeUtf8(text, pos), out);
}

// The folded code points of UTF-8 text one by one, kEnd after the last.
constexpr char32_t kEnd = 0xFFFFFFFF;

// Folds one side of compareCaseFoldedUtf8 on demand, keeping the rest of a multi-code-point
// folding in pending_ and handing it out before decoding more.
class FoldedReader {
public:
    FoldedReader(std::string_view text, std::size_t pos)
        : text_(text)
        , pos_(pos)
    {
    }

    // Returns pending units first, then kEnd at the end of the text; otherwise it decodes one
    // character and folds it the same way appendCaseFolded does.
    char32_t next()
    {
        if (index_ < pending_.size())
            return pending_[index_++];
        if (pos_ >= text_.size())
            return kEnd;
        const char32_t codePoint = decodeUtf8(text_, pos_);
        if (codePoint < 0x80)
            return asciiLower(codePoint);
        if (const FullFolding* full = findFullFolding(codePoint)) {
            pending_.clear();
            for (const char16_t unit : full->folded) {
                if (unit != 0)
                    pending_.push_back(unit);
            }
            // The first unit is returned now, so the next call resumes at index 1; every table row
            // has a nonzero first unit, so pending_[0] exists.
            index_ = 1;
            return pending_[0];
        }
        return QChar::toCaseFolded(codePoint);
    }

private:
    std::string_view text_;
    std::size_t pos_;
    std::u32string pending_; // the rest of a character that folds to several
    std::size_t index_ = 0;
};

} // namespace

// Table units stop at the first zero because rows are zero-padded after their last unit, so a row
// with two units appends two code points.
void appendCaseFolded(char32_t codePoint, std::u32string& out)
{
    if (codePoint < 0x80) {
        out.push_back(asciiLower(codePoint));
        return;
    }
    if (const FullFolding* full = findFullFolding(codePoint)) {
        for (const char16_t unit : full->folded) {
            if (unit == 0)
                break;
            out.push_back(unit);
        }
        return;
    }
    out.push_back(QChar::toCaseFolded(codePoint));
}

std::u32string caseFoldedCodePoints(QStringView text)
{
    std::u32string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t codePoint : text.toUcs4())
        appendCaseFolded(codePoint, out);
    return out;
}

std::u32string caseFoldedCodePoints(std::string_view utf8)
{
    std::u32string out;
    out.reserve(utf8.size());
    appendFoldedUtf8(utf8, 0, out);
    return out;
}

int compareCaseFoldedUtf8(std::string_view a, std::string_view b)
{
    // Most catalogue texts are plain ASCII: compare byte by byte until a non-ASCII byte turns up.
    std::size_t i = 0;
    const std::size_t common = std::min(a.size(), b.size());
    for (; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca >= 0x80 || cb >= 0x80)
            break;
        const char32_t la = asciiLower(ca);
        const char32_t lb = asciiLower(cb);
        if (la != lb)
            return la < lb ? -1 : 1;
    }
    // Reached as equal only when no non-ASCII byte was met, so the shorter text sorts first. For
    // example, "abc" against "ABCd" stops at i = 3 with the next bytes absent or ASCII and returns
    // -1. If the longer text continues with non-ASCII, the readers below decide instead.
    if (i == common && (i == a.size() || static_cast<unsigned char>(a[i]) < 0x80)
        && (i == b.size() || static_cast<unsigned char>(b[i]) < 0x80))
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    // Everything before i was ASCII in both texts, so i starts a character in both. The rest is
    // folded a character at a time: a sort calls this for every pair it compares.
    FoldedReader ra(a, i);
    FoldedReader rb(b, i);
    for (;;) {
        const char32_t ca = ra.next();
        const char32_t cb = rb.next();
        if (ca != cb)
            return ca == kEnd ? -1 : (cb == kEnd ? 1 : (ca < cb ? -1 : 1));
        if (ca == kEnd)
            return 0;
    }
}

// Folds both texts whole, so a character that folds to several code points equals the same
// sequence written out.
bool equalsCaseFolded(QStringView a, QStringView b)
{
    return caseFoldedCodePoints(a) == caseFoldedCodePoints(b);
}

} // namespace platform
