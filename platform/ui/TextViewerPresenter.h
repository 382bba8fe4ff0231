#pragma once

#include <QString>

class QWidget;

namespace platform {

// A text report to show in a window of its own: the text under a heading line, the window
// captioned and sized as asked (pixels). Lines of the text end in CR LF, LF or a lone CR.
struct TextViewerRequest {
    QWidget* owner = nullptr;
    QString text;
    QString heading;
    QString caption;
    int width = 0;
    int height = 0;
};

// Shows text reports until the user closes them. The program uses the Qt presenter; tests
// install a scripted one, so that no test waits on a real modal loop.
class TextViewerPresenter {
public:
    virtual ~TextViewerPresenter() = default;
    virtual void show(const TextViewerRequest& request) = 0;
};

// The presenter in use: the one installed last, else the Qt presenter.
TextViewerPresenter& textViewerPresenter();
// Installs a presenter (not owned) and returns the one installed before; nullptr returns to
// the Qt presenter.
TextViewerPresenter* setTextViewerPresenter(TextViewerPresenter* presenter);

} // namespace platform
