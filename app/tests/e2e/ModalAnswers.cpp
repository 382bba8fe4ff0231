/*
 * Answers modal windows in tests by polling. A timer started in the constructor runs look every
 * kLookInterval ms. look compares the active modal widget with the front of the expected_ queue
 * and, on a match, runs that answer from a zero-delay timer of its own. answering_ and answered_
 * keep a window whose answer is running, or which was already answered, from being taken again.
 * Any other modal window that stays on top for kUnexpectedLooks looks fails the test and is
 * closed. waitAllAnswered spins the event loop until the queue and answering_ are both empty.
 */
#include "ModalAnswers.h"

#include "platform/testing/Eventually.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace e2e {

namespace {

// Twenty looks a second. A window nobody expects fails the walk after ten seconds: long enough
// for one that closes by itself (progress), short enough for a walk that would wait on it.
constexpr int kLookInterval = 50;
constexpr int kUnexpectedLooks = 200;

// Builds the failure text: the class name and title, a message box's text, a file dialog's folder
// and selection, and whether the window is active.
QString describe(QWidget& widget)
{
    QString text = QString::fromLatin1(widget.metaObject()->className()) + u" \""_s + widget.windowTitle() + u'"';
    if (auto* box = qobject_cast<QMessageBox*>(&widget))
        text += u": "_s + box->text();
    if (auto* dialog = qobject_cast<QFileDialog*>(&widget))
        text += u" in "_s + dialog->directory().path() + u", choosing "_s + dialog->selectedFiles().join(u", "_s);
    if (!widget.isActiveWindow())
        text += u" (not the active window)"_s;
    return text;
}

} // namespace

// Looking starts as soon as the object exists, but the timer only fires while an event loop runs.
ModalAnswers::ModalAnswers()
{
    timer_.setInterval(kLookInterval);
    connect(&timer_, &QTimer::timeout, this, &ModalAnswers::look);
    timer_.start();
}

void ModalAnswers::expect(const QString& what, std::function<bool(QWidget&)> isIt, Answer answer)
{
    // Only the front of the queue is ever compared, so windows must come in the order they were
    // expected.
    expected_.append({what, std::move(isIt), std::move(answer)});
}

void ModalAnswers::expectBox(const QString& text, QMessageBox::StandardButton button,
                             const std::function<void(QMessageBox&)>& look)
{
    expect(
        u"a message box saying \""_s + text + u'"',
        [text](QWidget& widget) {
            // A match needs only part of the box's text, so a short phrase picks out a box.
            auto* box = qobject_cast<QMessageBox*>(&widget);
            return box != nullptr && box->text().contains(text);
        },
        [button, look](QWidget& widget) {
            auto& box = static_cast<QMessageBox&>(widget);
            if (look)
                look(box);
            QAbstractButton* clicked = box.button(button);
            // A missing button fails the test and ends only this answer. The box is left up, and
            // look later reports it as still up.
            ASSERT_NE(clicked, nullptr) << "the box has no such button: " << box.text().toStdString();
            QTest::mouseClick(clicked, Qt::LeftButton);
        });
}

void ModalAnswers::look()
{
    QWidget* modal = QApplication::activeModalWidget();
    // A window whose answer is still running is skipped. look runs again from that answer's nested
    // loop and must not take the same window a second time.
    if (modal == nullptr || !modal->isVisible() || answering_.contains(modal))
        return;
    // Entries for destroyed windows turn null and are dropped, so a new window that appears at the
    // same address is not taken for one already answered.
    answered_.removeAll(nullptr);
    const bool answered = answered_.contains(modal);
    if (!answered && modal->isActiveWindow() && !expected_.isEmpty() && expected_.first().isIt(*modal)) {
        unexpected_ = nullptr;
        answering_.append(modal);
        answered_.append(modal);
        // A timer never fires again inside its own handler: the answer runs from a timer of its
        // own, so that the look goes on while the answer waits in a dialog it opened.
        QTimer::singleShot(0, this, [this, next = expected_.takeFirst(), window = QPointer<QWidget>(modal)] {
            if (window)
                next.answer(*window);
            // Cleared only after the answer returns, which may be after a nested dialog it opened
            // has closed.
            answering_.removeAll(window);
            answering_.removeAll(nullptr);
        });
        return;
    }
    // Counting restarts whenever a different window is on top. Each window therefore gets its full
    // 200 looks, 10 seconds at 50 ms.
    if (unexpected_ != modal) {
        unexpected_ = modal;
        unexpectedLooks_ = 0;
    }
    if (++unexpectedLooks_ < kUnexpectedLooks)
        return;
    ADD_FAILURE() << (answered ? "a modal window still up after its answer: " : "an unexpected modal window: ")
                  << describe(*modal).toStdString() << "\nexpected: " << pending().toStdString();
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        box->done(box->escapeButton() != nullptr ? box->standardButton(box->escapeButton()) : QMessageBox::Cancel);
    else
        modal->close();
    // Reset, so the next window on top starts a fresh count.
    unexpected_ = nullptr;
}

bool ModalAnswers::waitAllAnswered()
{
    return platform::testing::eventually([this] { return expected_.isEmpty() && answering_.isEmpty(); });
}

QString ModalAnswers::pending() const
{
    QStringList whats;
    for (const Expected& next : expected_)
        whats.append(next.what);
    // For example, two waiting entries "a" and "b" give "a, then b", and an empty queue gives
    // "nothing".
    return whats.isEmpty() ? u"nothing"_s : whats.join(u", then "_s);
}

} // namespace e2e
