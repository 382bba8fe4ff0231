#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>

namespace platform {

// The texts of one list row (its tag, key and cells) in one block of memory, numbered from 0.
// A long list holds many of them, and a string object a text costs several times the text: each
// text is kept as its characters alone, one byte a character when every character fits in one,
// else two, behind its length (one byte for a short text). A text equal to text 0 is kept as a reference to
// it, as a row's path is often both its tag and a cell; a text its column holds for many rows
// is kept as the column's number for it. Texts are made for the asking.
class ListRowTexts {
public:
    ListRowTexts() = default;
    ~ListRowTexts();
    ListRowTexts(const ListRowTexts&) = delete;
    ListRowTexts& operator=(const ListRowTexts&) = delete;

    // How many texts have been set: setting text n sets the texts before it, empty, as well.
    int count() const;
    // Text n; empty beyond count() and for a text kept as a number.
    QString at(int n) const;
    void set(int n, QStringView text);
    // Keeps text n as a number the caller makes the text of again.
    void setShared(int n, int number);
    // The number text n is kept as; -1 for a text kept as its characters.
    int sharedAt(int n) const;
    bool equals(int n, QStringView text) const;
    // The same number for a text as for an equal text given to hashOf.
    std::size_t hashAt(int n) const;
    static std::size_t hashOf(QStringView text);

private:
    enum Kind : std::uint32_t { kNarrow, kWide, kSameAsFirst, kShared };
    struct Record {
        const unsigned char* start;
        const unsigned char* characters;
        const unsigned char* end;
        std::uint32_t length; // in characters; the number of a shared text
        Kind kind;
    };
    static Record parse(const unsigned char* start);
    // Text n as stored; n < count().
    Record stored(int n) const;
    // Text n with a reference to text 0 followed; n < count().
    Record record(int n) const;
    const unsigned char* begin() const { return block_ + sizeof(std::uint32_t); }
    const unsigned char* end() const;
    // Text n becomes the record of `size` bytes at `added`.
    void replace(int n, const unsigned char* added, std::size_t size);

    // [size of the block: 4 bytes][record]...; a record is a header, length * 4 + kind in 7-bit
    // groups, then its characters. Null until a text is set.
    unsigned char* block_ = nullptr;
};

} // namespace platform
