/*
 * Holds one copy of each repeated text per column in a direct-mapped table indexed by the low bits
 * of the text's hash. A hit hands back the remembered copy, and a miss overwrites that slot. A
 * table therefore never holds more texts than it has slots.
 */
#include "platform/ui/SharedTexts.h"

#include <QHash>

#include <algorithm>
#include <bit>

namespace platform {

namespace {
constexpr std::size_t kSmallestTable = 64;
constexpr std::size_t kLargestTable = 16384;
} // namespace

QString SharedTexts::share(int column, const QString& text, int rows)
{
    if (text.isEmpty() || column < 0)
        return text;
    const auto at = static_cast<std::size_t>(column);
    if (at >= columns_.size())
        columns_.resize(at + 1);
    std::vector<QString>& table = columns_[at];
    const std::size_t wanted =
        std::min(kLargestTable, std::bit_ceil(std::max(kSmallestTable, static_cast<std::size_t>(std::max(rows, 0)))));
    if (table.size() < wanted) {
        std::vector<QString> grown(wanted);
        for (QString& remembered : table) {
            // Null slots were never filled. The others are rehashed into the larger table, and
            // when two collide the one moved last stays.
            if (!remembered.isNull())
                grown[qHash(remembered) & (wanted - 1)] = std::move(remembered);
        }
        table = std::move(grown);
    }
    QString& slot = table[qHash(text) & (table.size() - 1)];
    if (slot == text)
        return slot;
    slot = text;
    return text;
}

} // namespace platform
