#pragma once

#include <QString>

#include <cstdint>

namespace platform {

class ListItem;

// One sub-item of a row, as its row's sub-item collection hands it out.
class ListSubItem {
public:
    ListSubItem(ListItem* item, int index) : item_(item), index_(index) {}

    int Index() const { return index_; }
    QString Text() const;
    void setText(const QString& text);
    bool Bold() const;
    void setBold(bool bold);
    std::int32_t ForeColor() const;
    void setForeColor(std::int32_t color);

private:
    ListItem* item_;
    int index_;
};

} // namespace platform
