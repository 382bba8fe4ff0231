#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The progress dialog: a message, the bar that ShowProgressBar places on it, and Cancel.
// Modeless, one per process; modProgress loads and unloads it.
class frmProgress : public QWidget {
    Q_OBJECT

public:
    frmProgress();

    QLabel* lblMessage;
    QPushButton* cmdCancel;

protected:
    // The dialog has no close button: only KillProgressBar closes it, and Cancel asks first.
    void closeEvent(QCloseEvent* event) override;

private slots:
    void cmdCancel_Click();
};
