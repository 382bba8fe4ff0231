#pragma once

#include <QString>

#include <cstdint>

namespace platform {

class ListViewControl;

// One column of a list view. Widths are in twips; a width of 0 hides the column. Positions
// count display places from 1 at the left.
class ColumnHeader {
public:
    std::int32_t Index() const { return index_; }
    const QString& Key() const { return key_; }
    const QString& Text() const { return text_; }
    void setText(const QString& text);
    double Width() const { return width_; }
    void setWidth(double width);
    std::int32_t Position() const;
    void setPosition(std::int32_t position);

private:
    friend class ColumnHeaderCollection;
    friend class ListViewControl;

    ColumnHeader(ListViewControl* view, std::int32_t index, QString key, QString text, double width);

    ListViewControl* view_;
    std::int32_t index_;
    QString key_;
    QString text_;
    double width_;
};

} // namespace platform
