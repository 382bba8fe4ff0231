/*
 * Scrambles text by mapping each Windows-1252 character through a table built once from
 * kScrambleMask.
 */
#include "common/modEncrypt.h"

#include "platform/core/Limits.h"
#include "platform/core/TextCodec.h"

#include <QByteArray>
#include <QHash>

using namespace Qt::StringLiterals;

namespace modEncrypt {

namespace {

// Character to scrambled character over the 256 characters of the code page.
const QHash<char16_t, char16_t>& scrambleTable()
{
    // Both 256-byte sequences are decoded with the same code page, so each decoded character maps
    // to the character of its byte XOR the mask. The table is built on first use and then reused.
    static const QHash<char16_t, char16_t> table = [] {
        QByteArray plain(256, Qt::Uninitialized);
        QByteArray scrambled(256, Qt::Uninitialized);
        for (int code = 0; code < 256; ++code) {
            plain[code] = static_cast<char>(code);
            scrambled[code] = static_cast<char>(code ^ kScrambleMask);
        }
        const QString from = platform::fromWindows1252(plain);
        const QString to = platform::fromWindows1252(scrambled);
        QHash<char16_t, char16_t> map;
        map.reserve(256);
        for (int code = 0; code < 256; ++code)
            map.insert(from.at(code).unicode(), to.at(code).unicode());
        return map;
    }();
    return table;
}

} // namespace

QString EncryptString(const QString& cText)
{
    // Only the check matters here: it raises for texts past the 16-bit length range, and its value
    // is discarded.
    platform::checkedInt16(cText.size(), u"Common"_s);
    const QHash<char16_t, char16_t>& table = scrambleTable();
    QString result = cText;
    for (QChar& c : result) {
        const auto found = table.constFind(c.unicode());
        // Characters without an entry stay as they are.
        if (found != table.constEnd())
            c = QChar(found.value());
    }
    return result;
}

} // namespace modEncrypt
