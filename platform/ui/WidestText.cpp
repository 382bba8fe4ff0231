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

void WidestText::add(const QString& text, bool bold)
{
    if (!text.isEmpty())
        ranked_.push_back(Ranked{&text, estimate(text, bold), bold});
}

int WidestText::width()
{
    const std::size_t measured = std::min(kMeasured, ranked_.size());
    std::partial_sort(ranked_.begin(), ranked_.begin() + static_cast<std::ptrdiff_t>(measured), ranked_.end(),
                      [](const Ranked& a, const Ranked& b) { return a.estimate > b.estimate; });
    int widest = 0;
    for (std::size_t at = 0; at < measured; ++at) {
        const Ranked& entry = ranked_[at];
        // Each character's advance is rounded on its own, so a text may draw up to half a pixel
        // per character wider than its rank; kerning draws most texts narrower, not wider.
        if (entry.estimate + (entry.text->size() + 1) / 2 < widest)
            break;
        widest = std::max(widest, (entry.bold ? bold_ : plain_).horizontalAdvance(*entry.text));
    }
    return widest;
}

} // namespace platform
