/*
 * Keeps a row's texts as one malloc'd block: a 4-byte total size, then one record per text, each a
 * variable-length header (length * 4 + kind, in 7-bit groups, low group first, high bit set on
 * every group but the last) followed by its characters. Every read walks the records from the
 * start, so count, stored and each accessor cost time in proportion to the row's texts. Every
 * write goes through replace, which builds the whole block anew. set picks the cheapest form for a
 * text, and hashAt agrees with hashOf so a stored text can be matched without building a QString.
 */
#include "platform/ui/ListRowTexts.h"

#include <QLatin1StringView>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

using Bytes = QVarLengthArray<unsigned char, 512>;

// Example: a narrow text of 40 characters has the value 40 * 4 + 0 = 160, written as 0xA0 (low
// seven bits 32, continuation bit set) then 0x01. Values under 128 take one byte, so a text of up
// to 31 characters has a one-byte header.
void appendHeader(Bytes& out, std::uint32_t value)
{
    while (value >= 0x80) {
        out.append(static_cast<unsigned char>(value | 0x80));
        value >>= 7;
    }
    out.append(static_cast<unsigned char>(value));
}

// Copied byte by byte because headers vary in length, so a wide text's units can start at an odd
// address in the block.
char16_t unitAt(const unsigned char* characters, std::uint32_t i)
{
    char16_t unit;
    std::memcpy(&unit, characters + 2 * i, sizeof unit);
    return unit;
}

// hashOf and hashAt both start from this value and multiply by the factor below, so the two give
// the same number for equal texts.
constexpr std::size_t kHashStart = 14695981039346656037ull;
constexpr std::size_t kHashFactor = 1099511628211ull;

} // namespace

// block_ comes from malloc in replace; free on a null block_ does nothing.
ListRowTexts::~ListRowTexts() { std::free(block_); }

// The first four bytes hold the size of the whole block, those four bytes included. block_ must
// not be null.
const unsigned char* ListRowTexts::end() const
{
    std::uint32_t size;
    std::memcpy(&size, block_, sizeof size);
    return block_ + size;
}

// The two low bits of the header give the kind and the rest the length. Only narrow and wide
// records have characters after the header; a reference to text 0 has none, and a shared text
// keeps its number in the length field.
ListRowTexts::Record ListRowTexts::parse(const unsigned char* start)
{
    std::uint32_t value = 0;
    const unsigned char* at = start;
    for (int shift = 0;; shift += 7) {
        value |= static_cast<std::uint32_t>(*at & 0x7f) << shift;
        if ((*at++ & 0x80) == 0)
            break;
    }
    const auto kind = static_cast<Kind>(value & 3);
    const std::uint32_t length = value >> 2;
    const std::uint32_t bytes = kind == kNarrow ? length : kind == kWide ? 2 * length : 0;
    return Record{start, at, at + bytes, length, kind};
}

int ListRowTexts::count() const
{
    if (!block_)
        return 0;
    int n = 0;
    for (const unsigned char* at = begin(); at < end(); at = parse(at).end)
        ++n;
    return n;
}

// No bounds check: n must be below count(), and the block must exist.
ListRowTexts::Record ListRowTexts::stored(int n) const
{
    Record found = parse(begin());
    for (; n > 0; --n)
        found = parse(found.end);
    return found;
}

ListRowTexts::Record ListRowTexts::record(int n) const
{
    const Record found = stored(n);
    // One step is enough: text 0 is never itself a reference, since set makes one only for n > 0.
    return found.kind == kSameAsFirst ? stored(0) : found;
}

QString ListRowTexts::at(int n) const
{
    if (n < 0 || n >= count())
        return {};
    const Record found = record(n);
    // A stored empty text and a shared text both give an empty string here.
    if (found.length == 0 || found.kind == kShared)
        return {};
    const auto length = static_cast<qsizetype>(found.length);
    // Each byte of a narrow text is a code unit below 0x100, so Latin-1 rebuilds the text exactly.
    if (found.kind == kNarrow)
        return QString::fromLatin1(reinterpret_cast<const char*>(found.characters), length);
    QString text(length, Qt::Uninitialized);
    std::memcpy(text.data(), found.characters, 2 * found.length);
    return text;
}

bool ListRowTexts::equals(int n, QStringView text) const
{
    // Out of range matches only the empty text, as at() gives empty there.
    if (n < 0 || n >= count())
        return text.isEmpty();
    const Record found = record(n);
    // A shared text equals nothing, since its characters are not held here.
    if (found.kind == kShared || static_cast<qsizetype>(found.length) != text.size())
        return false;
    if (found.kind == kNarrow)
        return QLatin1StringView(reinterpret_cast<const char*>(found.characters), text.size()) == text;
    for (std::uint32_t i = 0; i < found.length; ++i) {
        if (unitAt(found.characters, i) != text[i].unicode())
            return false;
    }
    return true;
}

std::size_t ListRowTexts::hashOf(QStringView text)
{
    std::size_t hash = kHashStart;
    for (const QChar unit : text)
        hash = (hash ^ unit.unicode()) * kHashFactor;
    return hash;
}

std::size_t ListRowTexts::hashAt(int n) const
{
    if (n < 0 || n >= count())
        return kHashStart;
    const Record found = record(n);
    std::size_t hash = kHashStart;
    // A shared text hashes like the empty text.
    if (found.kind == kShared)
        return hash;
    for (std::uint32_t i = 0; i < found.length; ++i)
        hash = (hash ^ (found.kind == kNarrow ? found.characters[i] : unitAt(found.characters, i))) * kHashFactor;
    return hash;
}

void ListRowTexts::set(int n, QStringView text)
{
    Bytes added;
    const auto length = static_cast<std::uint32_t>(text.size());
    // A reference is made only for a later text that is non-empty and equals text 0; an empty text
    // is left out because its narrow record is one byte, as small as a reference.
    if (n > 0 && !text.isEmpty() && equals(0, text)) {
        appendHeader(added, kSameAsFirst);
    } else if (std::all_of(text.begin(), text.end(), [](QChar unit) { return unit.unicode() < 0x100; })) {
        appendHeader(added, length * 4 + kNarrow);
        for (const QChar unit : text)
            added.append(static_cast<unsigned char>(unit.unicode()));
    } else {
        appendHeader(added, length * 4 + kWide);
        const auto* units = reinterpret_cast<const unsigned char*>(text.utf16());
        added.append(units, 2 * text.size());
    }
    replace(n, added.constData(), static_cast<std::size_t>(added.size()));
}

void ListRowTexts::setShared(int n, int number)
{
    Bytes added;
    // The number takes the place the length has in other records.
    appendHeader(added, static_cast<std::uint32_t>(number) * 4 + kShared);
    replace(n, added.constData(), static_cast<std::size_t>(added.size()));
}

int ListRowTexts::sharedAt(int n) const
{
    if (n < 0 || n >= count())
        return -1;
    const Record found = stored(n);
    // Reads the stored record, so a reference to text 0 reports -1.
    return found.kind == kShared ? static_cast<int>(found.length) : -1;
}

void ListRowTexts::replace(int n, const unsigned char* added, std::size_t size)
{
    const int before = count();
    // The row is built anew: a text set is short, and most are set once, in order.
    Bytes block(sizeof(std::uint32_t));
    const unsigned char* at = block_ ? begin() : nullptr;
    // Runs past the old end when n is beyond it. Example: with 2 texts and n = 4, texts 0 and 1
    // are copied, 2 and 3 become empty narrow records (a single header byte 0), and 4 is the new
    // record, leaving 5 texts.
    for (int i = 0; i < std::max(before, n + 1); ++i) {
        const Record old = i < before ? parse(at) : Record{};
        if (i == n) {
            block.append(added, static_cast<qsizetype>(size));
        } else if (i >= before) {
            appendHeader(block, kNarrow);
        } else {
            // Text 0 changing: what referred to it keeps what it was.
            const Record kept = n == 0 && old.kind == kSameAsFirst ? stored(0) : old;
            block.append(kept.start, kept.end - kept.start);
        }
        if (i < before)
            at = old.end;
    }
    // The size is known only once the block is built, so it is written into the four bytes
    // reserved at its start.
    const auto blockSize = static_cast<std::uint32_t>(block.size());
    std::memcpy(block.data(), &blockSize, sizeof blockSize);
    auto* rebuilt = static_cast<unsigned char*>(std::malloc(block.size()));
    Q_CHECK_PTR(rebuilt);
    std::memcpy(rebuilt, block.constData(), block.size());
    // The old block is freed only now, because the loop copied records straight out of it.
    std::free(block_);
    block_ = rebuilt;
}

} // namespace platform
