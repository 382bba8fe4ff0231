/*
 * Chooses the presenter that shows input boxes. An installed presenter is kept in a function-local
 * static pointer; without one, a Qt presenter is built on first use and asks through QInputDialog
 * over the active window.
 */
#include "platform/ui/InputBoxPresenter.h"

#include <QApplication>
#include <QInputDialog>

namespace platform {

namespace {

class QtInputBoxPresenter final : public InputBoxPresenter {
public:
    QString ask(const InputBoxRequest& request) override
    {
        bool accepted = false;
        const QString text = QInputDialog::getText(QApplication::activeWindow(), request.title, request.prompt,
                                                   QLineEdit::Normal, request.defaultText, &accepted);
        // A cancelled dialog gives the empty text even when the box held text, so Cancel and an
        // empty answer look alike to the caller.
        return accepted ? text : QString();
    }
};

InputBoxPresenter*& installed()
{
    static InputBoxPresenter* presenter = nullptr;
    return presenter;
}

} // namespace

InputBoxPresenter& inputBoxPresenter()
{
    static QtInputBoxPresenter qtPresenter;
    InputBoxPresenter* presenter = installed();
    return presenter ? *presenter : qtPresenter;
}

InputBoxPresenter* setInputBoxPresenter(InputBoxPresenter* presenter)
{
    InputBoxPresenter* previous = installed();
    installed() = presenter;
    return previous;
}

} // namespace platform
