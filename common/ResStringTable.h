#pragma once

#include "platform/core/RuntimeError.h"

#include <QStringList>

#include <array>

// The two-dimensional array of texts that GetResStrings fills: rows 0 to 2, columns 0 to
// columnCount() - 1. Column k (from 1) holds one string: row 1 its ID in decimal, row 2
// its text; row 0 and column 0 stay empty. A new table has bounds (0 to 2, 0 to 0).
class ResStringTable {
public:
    static constexpr int kRows = 3;

    int columnCount() const { return static_cast<int>(rows_[0].size()); }

    const QString& at(int row, int column) const
    {
        checkIndex(row, column);
        return rows_[static_cast<std::size_t>(row)][column];
    }

    void set(int row, int column, const QString& text)
    {
        checkIndex(row, column);
        rows_[static_cast<std::size_t>(row)][column] = text;
    }

    // Gives every row count columns, keeping the texts of the columns that remain.
    void resizeColumns(int count)
    {
        for (QStringList& row : rows_)
            row.resize(count);
    }

private:
    void checkIndex(int row, int column) const
    {
        if (row < 0 || row >= kRows || column < 0 || column >= columnCount())
            platform::raiseError(platform::kErrSubscriptOutOfRange, QStringLiteral("Common"));
    }

    std::array<QStringList, kRows> rows_{QStringList(1), QStringList(1), QStringList(1)};
};
