#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace platform {

// A cool bar: a strip of bands in rows, each band holding one child control (a toolbar).
// Sizes are in twips. After changing bands, call arrangeBands() to lay them out again.
class CoolBar : public QWidget {
    Q_OBJECT
public:
    struct Band {
        QPointer<QWidget> child;
        bool visible = true;
        bool newRow = false; // starts a row of its own (the first band always does)
        int minWidth = 0;
        int minHeight = 0;
        int indent = 0; // room left free before the child
    };

    using QWidget::QWidget;

    int bandCount() const { return static_cast<int>(bands_.size()); }
    // Adds an empty band at the end.
    void addBand() { bands_.append(Band{}); }
    void clearBands();
    // Band n (from 1); an n outside 1 to bandCount() fails with "index out of bounds".
    Band& band(int n);

    void arrangeBands();

private:
    QList<Band> bands_;
};

} // namespace platform
