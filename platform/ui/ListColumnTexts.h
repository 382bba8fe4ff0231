#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace platform {

// Texts that repeat down the columns of a long list (artists, albums, genres, years, lengths)
// held once a column and numbered, so that a row holds the number in place of the text. A text
// is taken in when a column is given it a second time: each column remembers a short hash of
// the texts it was given last, in a table of bounded size, so that texts given once (titles,
// paths, row numbers) are never held. Sharing spares memory only: a text not taken in is kept
// by its row.
class ListColumnTexts {
public:
    // The number under which the column holds text, when it does or now takes it in; else -1.
    // `rows` is the list's length, by which the memory of texts seen grows.
    int share(int column, const QString& text, int rows);
    const QString& text(int column, int number) const;
    // Forgets every text, so that none outlives the rows that used them.
    void clear() { columns_.clear(); }

private:
    struct Column {
        std::vector<QString> texts;
        std::vector<int> numbers;         // by the hash of their text; -1 for none; at most half used
        std::vector<std::uint32_t> seen; // a short hash of a text given, by its hash
    };
    static void number(Column& held, int number, std::size_t hash);
    std::vector<Column> columns_;
};

} // namespace platform
