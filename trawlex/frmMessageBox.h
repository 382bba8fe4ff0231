#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QPushButton;

// The search's wait box: an icon, the message that the search keeps rewriting with the
// folder it is in, and Cancel. Modeless; modMessageBox shows, lays out and closes it.
class frmMessageBox : public QWidget {
    Q_OBJECT

public:
    frmMessageBox();

    QLabel* picIcon;
    QLabel* lblMessage;
    QPushButton* cmdCancel;
    // The pictures for the icon numbers 16, 32, 48 and 64.
    QPixmap imgStop;
    QPixmap imgQuestion;
    QPixmap imgExclam;
    QPixmap imgInfo;

protected:
    // The box has no close button: only the search closes it, and Cancel asks first.
    void closeEvent(QCloseEvent* event) override;

private slots:
    void cmdCancel_Click();
};
