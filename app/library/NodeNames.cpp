#include "app/library/NodeNames.h"

#include "platform/core/CaseFold.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/db/PreparedStatement.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <string>

using namespace Qt::StringLiterals;

namespace {

const QStringList kColumnNames = {u"Artist"_s, u"ArtistAlphaGroup"_s, u"Album"_s, u"Genre"_s, u"Playlist"_s};

// The spellings of one column, each once, numbered from 1 in the order they were first met.
class Spellings {
public:
    int number(const QString& text)
    {
        const auto it = numbers_.constFind(text);
        if (it != numbers_.constEnd())
            return it.value();
        texts_.append(text);
        return numbers_.insert(text, static_cast<int>(texts_.size())).value();
    }
    // By spelling number, the rank of its name: spellings that fold alike share one, and ranks
    // rise as the folded names sort. Index 0 (Null) keeps rank 0.
    std::vector<int> ranks() const
    {
        std::vector<std::u32string> folded;
        folded.reserve(static_cast<std::size_t>(texts_.size()));
        for (const QString& text : texts_)
            folded.push_back(platform::caseFoldedCodePoints(text));
        std::vector<std::size_t> order(folded.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return folded[a] < folded[b]; });
        std::vector<int> rankOf(folded.size() + 1, 0);
        int rank = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i == 0 || folded[order[i]] != folded[order[i - 1]])
                ++rank;
            rankOf[order[i] + 1] = rank;
        }
        return rankOf;
    }

private:
    QHash<QString, int> numbers_;
    QStringList texts_;
};

} // namespace

NodeNames::NodeNames(platform::Database& dbCatalogue)
{
    try {
        read(dbCatalogue);
    } catch (...) {
        rows_.clear();
        readError_ = std::current_exception();
    }
}

void NodeNames::read(platform::Database& dbCatalogue)
{
    // A column the catalogue lacks fails only the groupings that need it.
    const platform::Fields fields = dbCatalogue.TableDefs().Item(u"MP3Files"_s).Fields();
    QStringList selected;
    std::vector<int> readColumns;
    for (int column = 0; column < static_cast<int>(kColumnNames.size()); ++column) {
        try {
            fields.Item(kColumnNames.at(column));
            selected.append(kColumnNames.at(column));
            readColumns.push_back(column);
        } catch (...) {
            columnErrors_[static_cast<std::size_t>(column)] = std::current_exception();
        }
    }
    // By MP3ID, so that the first row met of a group is the one catalogued first.
    const QString sql = u"SELECT MP3ID"_s + (selected.isEmpty() ? QString() : u", "_s + selected.join(u", "_s))
                        + u" FROM MP3Files ORDER BY MP3ID"_s;
    platform::PreparedStatement rs(dbCatalogue, sql);
    std::array<Spellings, kColumnCount> spellings;
    while (rs.next()) {
        Row row;
        for (std::size_t i = 0; i < readColumns.size(); ++i) {
            const int cell = static_cast<int>(i) + 1;
            const auto column = static_cast<std::size_t>(readColumns[i]);
            if (readColumns[i] == kPlaylist) {
                row.music = !rs.stored(cell).toBool();
                continue;
            }
            // The files of a folder mostly share their names: the row before gives the text,
            // shared and not decoded again, and the spelling's number without a look-up. Read
            // straight from the catalogue: a QVariant a value would cost more than the scan.
            const Row* before = rows_.empty() ? nullptr : &rows_.back();
            QString text = before != nullptr ? rs.text(cell, before->texts[column]) : rs.text(cell);
            if (text.isNull())
                continue;
            if (before != nullptr && before->ranks[column] != 0 && before->texts[column] == text)
                row.ranks[column] = before->ranks[column];
            else
                row.ranks[column] = spellings[column].number(text);
            row.texts[column] = std::move(text);
        }
        rows_.push_back(std::move(row));
    }
    for (std::size_t column = 0; column < spellings.size(); ++column) {
        const std::vector<int> rankBySpelling = spellings[column].ranks();
        for (Row& row : rows_)
            row.ranks[column] = rankBySpelling[static_cast<std::size_t>(row.ranks[column])];
        rankCounts_[column] = *std::max_element(rankBySpelling.begin(), rankBySpelling.end()) + 1;
    }
}

void NodeNames::raiseIfUnread(int column) const
{
    if (readError_)
        std::rethrow_exception(readError_);
    if (columnErrors_[static_cast<std::size_t>(column)])
        std::rethrow_exception(columnErrors_[static_cast<std::size_t>(column)]);
}

std::vector<qsizetype> NodeNames::groups(const std::vector<Column>& columns, bool bMusicOnly) const
{
    for (const Column column : columns)
        raiseIfUnread(column);
    if (bMusicOnly)
        raiseIfUnread(kPlaylist);
    std::vector<qsizetype> order;
    order.reserve(rows_.size());
    for (std::size_t row = 0; row < rows_.size(); ++row)
        if (!bMusicOnly || rows_[row].music)
            order.push_back(static_cast<qsizetype>(row));
    // Rows sorted by the last column first, each sort stable: by the columns in turn, and
    // within a group in catalogue order. Ranks are few and dense, so each sort counts them.
    std::vector<qsizetype> sorted(order.size());
    for (auto column = std::rbegin(columns); column != std::rend(columns); ++column) {
        std::vector<std::size_t> start(static_cast<std::size_t>(rankCounts_[*column]) + 1, 0);
        for (const qsizetype row : order)
            ++start[rankOf(row, *column) + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        for (const qsizetype row : order)
            sorted[start[rankOf(row, *column)]++] = row;
        order.swap(sorted);
    }
    const auto sameGroup = [&](qsizetype a, qsizetype b) {
        return std::all_of(columns.begin(), columns.end(),
                           [&](Column column) { return rankOf(a, column) == rankOf(b, column); });
    };
    order.erase(std::unique(order.begin(), order.end(), sameGroup), order.end());
    return order;
}
