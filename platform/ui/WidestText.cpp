#include "platform/ui/WidestText.h"

#include <algorithm>

namespace platform {

namespace {

QFont emboldened(QFont font)
{
    font.setBold(true);
    return font;
}

constexpr std::size_t kCodeUnits = 0x10000;

} // namespace

WidestText::WidestText(const QFont& font)
    : plain_(font), bold_(emboldened(font)), plainAdvances_(kCodeUnits, -1), boldAdvances_(kCodeUnits, -1)
{
}

int WidestText::estimate(const QString& text, bool bold)
{
    std::vector<int>& advances = bold ? boldAdvances_ : plainAdvances_;
    int sum = 0;
    for (const QChar character : text) {
        int& advance = advances[character.unicode()];
        if (advance < 0)
            advance = (bold ? bold_ : plain_).horizontalAdvance(character);
        sum += advance;
    }
    return sum;
}

namespace {
// The heap's top is the lowest ranked of those kept.
bool rankedHigher(const auto& a, const auto& b) { return a.estimate > b.estimate; }
} // namespace

void WidestText::add(const QString& text, bool bold)
{
    if (text.isEmpty())
        return;
    const int rank = estimate(text, bold);
    if (ranked_.size() == kMeasured) {
        if (rank <= ranked_.front().estimate)
            return;
        std::pop_heap(ranked_.begin(), ranked_.end(), rankedHigher<Ranked, Ranked>);
        ranked_.pop_back();
    }
    ranked_.push_back(Ranked{text, rank, bold});
    std::push_heap(ranked_.begin(), ranked_.end(), rankedHigher<Ranked, Ranked>);
}

int WidestText::width()
{
    std::sort_heap(ranked_.begin(), ranked_.end(), rankedHigher<Ranked, Ranked>);
    int widest = 0;
    for (std::size_t at = 0; at < ranked_.size(); ++at) {
        const Ranked& entry = ranked_[at];
        // Each character's advance is rounded on its own, so a text may draw up to half a pixel
        // per character wider than its rank; kerning draws most texts narrower, not wider.
        if (entry.estimate + (entry.text.size() + 1) / 2 < widest)
            break;
        widest = std::max(widest, (entry.bold ? bold_ : plain_).horizontalAdvance(entry.text));
    }
    return widest;
}

} // namespace platform
