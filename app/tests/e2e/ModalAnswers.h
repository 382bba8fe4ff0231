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
// expects to its answer, which clicks the window's own buttons. An answer may itself open
// another modal window (a button that opens a dialog); the next expected answer takes that
// one while the first waits. A modal window nobody expects fails the walk and is closed once
// it has stood a while, so that a step fails instead of hanging; windows that come and go by
// themselves (progress, wait boxes) pass unseen.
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

    // Lets the event loop run until every expected window was answered (and its answer ended),
    // thirty seconds at most; false, with the ones left in the failure message, when not.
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
    QPointer<QWidget> unexpected_;
    int unexpectedLooks_ = 0;
};

} // namespace e2e
