#pragma once

#include <QList>
#include <QString>

class QComboBox;
class QListWidget;
class QWidget;

namespace platform {

// A list box (QListWidget) or a combo box (QComboBox) driven through one set of calls, as
// the helpers that take "a list or combo box" need. Entries count from 0. The control's
// click is its current-change signals (currentRowChanged / currentIndexChanged and their
// kin); selecting quietly keeps them from firing.
class ListControl {
public:
    // Fails with "object not set" for no control, and with "object doesn't support this
    // property or method" for a widget that is neither kind.
    explicit ListControl(QWidget* control);

    bool isListBox() const { return list_ != nullptr; }

    int count() const;
    // The empty text for an index outside the list.
    QString text(int index) const;
    void add(const QString& text);
    void remove(int index);
    void clear();

    // Makes index the current entry (-1 or an index outside the list leaves none).
    void select(int index, bool notify);

    // Lets entries wider than the list scroll into view: the horizontal extent follows the
    // widest entry. A combo box has no horizontal extent and is left alone.
    void scrollToWidestEntry();

    // Tab stops in quarters of the list font's average character width: none gives a stop
    // every 8 characters, one value a stop every that many quarters, more values a stop at
    // each. Only a list box expands tabs; a combo box is left alone.
    void setTabStops(const QList<int>& quarters);
    QList<int> tabStops() const;

private:
    QListWidget* list_ = nullptr;
    QComboBox* combo_ = nullptr;
};

} // namespace platform
