#pragma once

#include <QString>

#include <cstdint>

// One row of the genre table: a line of the genre list file.
class clsMP3GenreData {
public:
    void setGenreName(const QString& value) { genreName_ = value; }
    const QString& GenreName() const { return genreName_; }
    // The 1-based line number, one more than the genre byte.
    void setGenreNo(std::int16_t value) { genreNo_ = value; }
    std::int16_t GenreNo() const { return genreNo_; }

private:
    std::int16_t genreNo_ = 0;
    QString genreName_;
};
