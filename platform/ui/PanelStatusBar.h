#pragma once

#include <QLabel>
#include <QList>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace platform {

// A status bar of panels found by key, as forms use them: text panels the program writes, and
// time and date panels that keep themselves current. No text widens the bar's window: a text
// longer than its panel is cut to it.
class PanelStatusBar : public QStatusBar {
public:
    enum class PanelStyle { kText, kTime, kDate };

    explicit PanelStatusBar(QWidget* parent = nullptr);

    // Panels line up in the order they are added; a spring panel takes the room the others
    // leave. The panel's object name is its key.
    QLabel* addPanel(const QString& key, PanelStyle style = PanelStyle::kText, bool spring = false);
    // The panel with this key; a key the bar does not hold is the "element not found" error.
    QLabel* panel(const QString& key) const;
    QStringList panelKeys() const;

private:
    void showClock();

    QList<QLabel*> panels_;
    QList<std::pair<QLabel*, PanelStyle>> clockPanels_;
    QTimer clock_;
};

} // namespace platform
