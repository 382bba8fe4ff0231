#pragma once

#include "platform/ui/TextViewerPresenter.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace platform {

// The window of a text report: the heading, the text read-only in a fixed-pitch font and
// unwrapped (reports line their columns up), and Close.
class TextViewerWindow : public QDialog {
    Q_OBJECT

public:
    explicit TextViewerWindow(const TextViewerRequest& request);

    QLabel* lblHeading;
    QPlainTextEdit* txtText;
    QPushButton* cmdClose;
};

} // namespace platform
