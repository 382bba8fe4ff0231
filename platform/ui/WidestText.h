#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <vector>

namespace platform {

// The width in pixels of the widest of many texts, each drawn plain or bold. Measuring every
// text costs too much for a column of a hundred thousand rows, so each is ranked by the sum
// of its characters' advances, and only the best ranked are measured: in rank order, until
// a text's rank shows it cannot beat the widest measured, and never more than kMeasured.
// Only those best ranked are kept, so texts made for the asking cost no more than one at a time.
class WidestText {
public:
    static constexpr std::size_t kMeasured = 64;

    explicit WidestText(const QFont& font);

    void add(const QString& text, bool bold);
    int width();

private:
    struct Ranked {
        QString text;
        int estimate;
        bool bold;
    };

    int estimate(const QString& text, bool bold);

    QFontMetrics plain_;
    QFontMetrics bold_;
    std::vector<int> plainAdvances_; // by UTF-16 code unit; -1 until measured
    std::vector<int> boldAdvances_;
    std::vector<Ranked> ranked_;
};

} // namespace platform
