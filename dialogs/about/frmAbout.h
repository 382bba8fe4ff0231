#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The about box, 6000 x 4050 twips with a fixed border. The system information list and its
// caption lie below the visible area; the list's right edge is where the logo ends.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    frmAbout();

    QLabel* lblAppName;
    QLabel* lblAppNameShadow;
    QLabel* l2;
    QLabel* lblVersion;
    QLabel* imgAboutLogo;
    QLabel* picAboutLogo;
    QPlainTextEdit* txtHelpAbout;
    QLabel* lblCreator;
    QLabel* lblCopyRight;
    QLabel* lblEMail;
    QLabel* lblHTTP;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
    QLabel* l3;
    QListWidget* lstSysInfo;

public slots:
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void lblEMail_Click();
    void lblHTTP_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
