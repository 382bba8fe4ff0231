#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Paints a search's feedback control at most every kPaintIntervalMs. The search writes the
// folder it enters into the control every time, and so the text is always current; painting
// that text costs far more than searching a folder, and nobody reads names that fast.
class FeedbackPacer {
public:
    static constexpr int kPaintIntervalMs = 100;

    FeedbackPacer();

    // After a text was written into the control.
    void written(QWidget* control);
    // The control paints as it likes again, its last text first.
    void finish();

private:
    void resume();

    QPointer<QWidget> control_;
    bool held_ = false; // whether this pacer turned the control's painting off
    QElapsedTimer painted_;
    QTimer resume_;
};
