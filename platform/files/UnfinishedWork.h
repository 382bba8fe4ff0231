#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

// Notes of file work under way, kept in the application folder's "Unfinished" folder while the
// work lasts, so that the next start can finish or undo what a killed run left half done.
namespace platform::UnfinishedWork {

// A note of one piece of work: written whole before the constructor returns, removed when the
// note ends. A note that could not be written leaves the work without one; the work goes on.
class Note {
public:
    Note(const QByteArray& kind, const QList<QByteArray>& fields);
    ~Note();
    Note(const Note&) = delete;
    Note& operator=(const Note&) = delete;

private:
    QByteArray file_;
};

// Hands each note of the kind that a run left to the function, then removes it. A note that
// does not read whole was cut short before its work began, and is only removed.
void finish(const QByteArray& kind, const std::function<void(const QList<QByteArray>&)>& finishOne);

} // namespace platform::UnfinishedWork
