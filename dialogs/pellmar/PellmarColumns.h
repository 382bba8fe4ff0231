#pragma once

#include <QString>

#include <cstdint>

// Which fields of a stored record the list editor shows. A record and its list row: the row
// holds the shown fields, each trimmed, with a Tab before every one but the first, so an
// empty field keeps its place.
class PellmarColumns {
public:
    // cColList empty: records hold fieldCount fields and every one is shown. Otherwise
    // "<fields per record>|<shown field numbers, ","-separated>".
    PellmarColumns(const QString& cColList, std::int16_t fieldCount);

    std::int16_t recordFields() const { return recordFields_; }
    bool isShown(int field) const;

    QString rowOf(const QString& record, const QString& sep) const;
    // The record to store for a row: the shown fields from the row in order, every other
    // field from `stored` at its own place, joined by sep.
    QString recordOf(const QString& row, const QString& stored, const QString& sep) const;

private:
    std::int16_t recordFields_ = 0;
    QString shown_; // ",<numbers>," or empty for all
};
