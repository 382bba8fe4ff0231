#pragma once

#include <QWidget>

class QLabel;

// The splash window: a frameless window whose background is the logo, with the title (a
// shadow label, index 0 of lblAppName; the title itself, index 1, is made at run time) and the
// version, creator and copyright texts. Everything is placed from the logo data file.
class frmSplash : public QWidget {
    Q_OBJECT

public:
    frmSplash();

    QLabel* picSplash;
    QLabel* lblAppName;
    QLabel* lblVerText;
    QLabel* lblVersion;
    QLabel* lblCreator;
    QLabel* lblCopyRight;
};
