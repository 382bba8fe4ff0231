#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of a file operation: the entry being worked on, how far the
// operation has come, and Cancel. It blocks input to the program's other windows while the
// operation runs, but never waits itself: the operation drives it step by step.
class MovraneProgress : public QDialog {
    Q_OBJECT

public:
    MovraneProgress(QWidget* owner, const QString& title, int total);

    // The window when the operation is not silent, else nothing; shown at once over the
    // window behind hWndOwner.
    static std::unique_ptr<MovraneProgress> open(bool silent, std::int32_t hWndOwner, const QString& title, int total);

    // Shows the next entry and lets the window paint and take a click; false once Cancel
    // was pressed.
    bool step(const QString& path);
    bool cancelled() const { return cancelled_; }

    void reject() override; // the window's close button cancels as well

private:
    QLabel* lblFile;
    QProgressBar* prgFiles;
    QPushButton* cmdCancel;
    bool cancelled_ = false;
    int done_ = 0;
};
