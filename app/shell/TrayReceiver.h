#pragma once

#include <QLabel>
#include <QString>

// A picture box that a tray icon tells of the mouse actions on it, and that hands them on to the
// icons' handler under its icon's name. It is never seen.
class TrayReceiver : public QLabel {
public:
    TrayReceiver(const QString& cName, const QString& cIcon, QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const QString icon_;
};
