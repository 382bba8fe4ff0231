#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

namespace e2e {

// Answers the program's modal windows as a person would, in the order they are expected: it
// looks at the active modal window a few times a second and hands the first one the walk
// expects to its answer, which clicks the window's own buttons and types into it. A person
// acts on a window once it is in front with the keyboard, and so does the answer: a window is
// taken once it is the active window, however long a busy machine takes to make it so. Each
// window is answered once: one that is still up after its answer (closing, or refusing what
// was typed) is never taken for the next window expected. An answer may itself open another
// modal window (a button that opens a dialog); the next expected answer takes that one while
// the first waits. A modal window nobody expects, or one that stays up after its answer,
// fails the walk and is closed once it has stood a while, so that a step fails instead of
// hanging; windows that come and go by themselves (progress, wait boxes) pass unseen.
class ModalAnswers : public QObject {
public:
    using Answer = std::function<void(QWidget&)>;

    ModalAnswers();

    // The next modal window is to be taken by `answer` when `isIt` says it is the one meant by
    // `what` (for the failure message).
    void expect(const QString& what, std::function<bool(QWidget&)> isIt, Answer answer);
    // A message box whose text holds `text`, answered with `button` after `look` saw it.
    void expectBox(const QString& text, QMessageBox::StandardButton button,
                   const std::function<void(QMessageBox&)>& look = {});
    // A window of class Dialog.
    template <typename Dialog>
    void expectDialog(const QString& what, std::function<void(Dialog&)> answer)
    {
        expect(
            what, [](QWidget& widget) { return qobject_cast<Dialog*>(&widget) != nullptr; },
            [answer = std::move(answer)](QWidget& widget) { answer(*qobject_cast<Dialog*>(&widget)); });
    }

    // Lets the event loop run until every expected window was answered (and its answer ended);
    // false, with the ones left in the failure message, when that never comes (eventually).
    bool waitAllAnswered();
    // What is still expected, for a failure message.
    QString pending() const;

private:
    struct Expected {
        QString what;
        std::function<bool(QWidget&)> isIt;
        Answer answer;
    };

    void look();

    QTimer timer_;
    QList<Expected> expected_;
    // The windows whose answers run: their nested loops call look() again.
    QList<QPointer<QWidget>> answering_;
    // Every window answered, each a window of its own even where a later one comes back at the
    // same address: a pointer to one that is gone is null.
    QList<QPointer<QWidget>> answered_;
    QPointer<QWidget> unexpected_;
    int unexpectedLooks_ = 0;
};

} // namespace e2e
