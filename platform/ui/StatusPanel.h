#pragma once

#include <QLabel>

namespace platform {

// One panel of a status bar, whose text never changes the size of its window: the least width
// it asks for holds no more than "…", a text longer than the panel is cut to it, ending in
// "…", and the whole text is then the panel's tool tip.
class StatusPanel : public QLabel {
public:
    // A spring panel takes the room its bar leaves it; any other asks for the width of its
    // text as long as the bar has that room.
    StatusPanel(bool spring, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The text as the panel shows it at its present width.
    QString shownText() const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QRect textRect() const;

    bool spring_;
};

} // namespace platform
