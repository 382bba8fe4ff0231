/*
 * Holds off a widget's repainting while text is written into it more often than every
 * kPaintIntervalMs, and turns painting back on once the interval runs out; painted_ times the last
 * repaint and resume_ fires once for the time left.
 */
#include "trawlex/FeedbackPacer.h"

FeedbackPacer::FeedbackPacer()
{
    resume_.setSingleShot(true);
    QObject::connect(&resume_, &QTimer::timeout, [this] { resume(); });
}

void FeedbackPacer::written(QWidget* control)
{
    if (control != control_) {
        finish();
        control_ = control;
    }
    if (!painted_.isValid() || painted_.elapsed() >= kPaintIntervalMs) {
        resume();
        return;
    }
    if (!held_ && control->updatesEnabled()) {
        control->setUpdatesEnabled(false);
        held_ = true;
    }
    // E.g. painted 30 ms ago: the timer fires in 70 ms; an active timer is left alone, so steady
    // writes never push it back.
    if (!resume_.isActive())
        resume_.start(int(kPaintIntervalMs - painted_.elapsed()));
}

void FeedbackPacer::finish()
{
    resume();
    control_ = nullptr;
    painted_.invalidate();
}

void FeedbackPacer::resume()
{
    resume_.stop();
    // Painting on again paints the text written meanwhile.
    if (held_ && control_)
        control_->setUpdatesEnabled(true);
    held_ = false;
    painted_.start();
}
