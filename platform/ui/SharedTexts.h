#pragma once

#include <QString>

#include <vector>

namespace platform {

// Texts that repeat down the columns of a long list (artists, albums, genres, years, numbers)
// held once: each column remembers the texts it was given last in a table of bounded size, and
// a text equal to one remembered is handed back as that one, sharing its characters. The table
// grows with the list, so a short list pays little for it and a long one a fixed amount.
class SharedTexts {
public:
    // The text to store in column for a list of `rows` rows: an equal one seen before, or text.
    QString share(int column, const QString& text, int rows);
    // Forgets every text, so that none outlives the rows that used it.
    void clear() { columns_.clear(); }

private:
    std::vector<std::vector<QString>> columns_;
};

} // namespace platform
