#pragma once

#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

#include <cstdint>

class QWidget;

// List box and combo box helpers. A list box is a QListWidget, a combo box a QComboBox;
// entries count from 0. The members have no handling of their own, except AddListItems.
class clsListBox {
public:
    using Flag = platform::Flag;

    // Lets entries wider than the list box scroll into view.
    void AddHorizScrollbar(QWidget* lstListBox) const;
    // Positions in average character widths, separated by "|".
    void SetTabStops(QWidget* lst, const QString& cTabStopList) const;
    std::int16_t SetListItem(QWidget* lst, const QString& cValue, Flag lSetIndex, std::int16_t nDefIndex, Flag lEvent,
                             Flag lExact) const;
    // A variant holding a flag.
    QVariant IsExistingListItem(QWidget* lst, const QString& cSep, std::int16_t nCol, std::int16_t nStart,
                                const QString& cValue, Flag lMsg) const;
    void ClearBlankListItems(QWidget* lst) const;
    void AddListItem(QWidget* lst, const QString& cValue, const QString& cAddBefore, const QString& cAddAfter) const;
    void AddListItems(QWidget* lst, const QString& cValueList, const QString& cSep, const QString& cAddBefore,
                      const QString& cAddAfter, Flag bClearFirst) const;
};
