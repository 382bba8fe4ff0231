#include "platform/ui/ListColumnTexts.h"

#include "platform/ui/ListRowTexts.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace platform {

namespace {
constexpr std::size_t kFewestSeen = 256;
constexpr std::size_t kFewestNumbers = 64;
constexpr std::size_t kMostSeen = 8192;
constexpr std::size_t kWays = 4;
} // namespace

int ListColumnTexts::share(int column, const QString& text, int rows)
{
    if (text.isEmpty() || column < 0)
        return -1;
    const auto at = static_cast<std::size_t>(column);
    if (at >= columns_.size())
        columns_.resize(at + 1);
    Column& held = columns_[at];
    const std::size_t hash = ListRowTexts::hashOf(text);
    if (!held.numbers.empty()) {
        const std::size_t mask = held.numbers.size() - 1;
        for (std::size_t slot = hash & mask; held.numbers[slot] >= 0; slot = (slot + 1) & mask) {
            if (held.texts[static_cast<std::size_t>(held.numbers[slot])] == text)
                return held.numbers[slot];
        }
    }

    const std::size_t wanted =
        std::min(kMostSeen, std::bit_ceil(std::max(kFewestSeen, static_cast<std::size_t>(std::max(rows, 0)))));
    if (held.seen.size() < wanted) {
        // What was seen stays seen: a slot of the smaller table is one of two of the larger.
        std::vector<std::uint32_t> grown(wanted, 0);
        for (std::size_t slot = 0; slot < wanted && !held.seen.empty(); ++slot)
            grown[slot] = held.seen[slot & (held.seen.size() - 1)];
        held.seen = std::move(grown);
    }
    // Never 0, which marks a slot with nothing seen. A text may be seen in any of a few slots.
    const auto mark = static_cast<std::uint32_t>((hash >> 32) ^ (hash >> 13)) | 1u;
    const std::size_t mask = held.seen.size() - 1;
    bool seen = false;
    for (std::size_t way = 0; way < kWays && !seen; ++way)
        seen = held.seen[(hash + way) & mask] == mark;
    if (!seen) {
        // An empty slot, else one chosen by the list's length, so that no two texts given by
        // turns always take each other's slot.
        std::size_t way = 0;
        while (way < kWays && held.seen[(hash + way) & mask] != 0)
            ++way;
        if (way == kWays)
            way = static_cast<std::size_t>(std::max(rows, 0)) % kWays;
        held.seen[(hash + way) & mask] = mark;
        return -1;
    }
    const int taken = static_cast<int>(held.texts.size());
    held.texts.push_back(text);
    if (held.texts.size() * 2 > held.numbers.size()) {
        held.numbers.assign(std::bit_ceil(std::max(kFewestNumbers, 4 * held.texts.size())), -1);
        for (std::size_t n = 0; n < held.texts.size(); ++n)
            number(held, static_cast<int>(n), ListRowTexts::hashOf(held.texts[n]));
    } else {
        number(held, taken, hash);
    }
    return taken;
}

void ListColumnTexts::number(Column& held, int number, std::size_t hash)
{
    const std::size_t mask = held.numbers.size() - 1;
    std::size_t slot = hash & mask;
    while (held.numbers[slot] >= 0)
        slot = (slot + 1) & mask;
    held.numbers[slot] = number;
}

const QString& ListColumnTexts::text(int column, int number) const
{
    return columns_[static_cast<std::size_t>(column)].texts[static_cast<std::size_t>(number)];
}

} // namespace platform
