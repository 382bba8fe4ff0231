#include "platform/ui/FileDialogPresenter.h"
#include "platform/ui/FolderDialogPresenter.h"
#include "platform/ui/InputBoxPresenter.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/PopupPresenter.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A box that nobody scripted must not hang a test on a modal loop.
class FailingPresenter final : public platform::MessagePresenter {
public:
    int show(const platform::MessageBoxRequest& request) override
    {
        ADD_FAILURE() << "unexpected message box: " << request.title.toStdString() << ": "
                      << request.text.toStdString();
        return request.defaultResult();
    }
    void beep() override {}
};

// Likewise a popup menu that nobody scripted.
class FailingPopupPresenter final : public platform::PopupPresenter {
public:
    QAction* popup(QMenu& menu, const QPoint&) override
    {
        ADD_FAILURE() << "unexpected popup menu: " << menu.title().toStdString();
        return nullptr;
    }
};

// And file pickers, folder pickers and input boxes: each answers as if cancelled.
class FailingDialogs final : public platform::FileDialogPresenter,
                             public platform::FolderDialogPresenter,
                             public platform::InputBoxPresenter {
public:
    QString choose(const platform::FileDialogRequest&) override
    {
        ADD_FAILURE() << "unexpected file dialog";
        return {};
    }
    QString choose(const platform::FolderDialogRequest&) override
    {
        ADD_FAILURE() << "unexpected folder dialog";
        return {};
    }
    QString ask(const platform::InputBoxRequest&) override
    {
        ADD_FAILURE() << "unexpected input box";
        return {};
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows a test registers, and the player it talks to, are its own: a player the user
    // runs on this machine must never hear from a test, nor another test's player from this one.
    const QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // Nor are the user's settings, catalogue and playlists ever a test's: a test that sets up no
    // folder of its own finds an empty one.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    qunsetenv("JUBILOX_HOME");
    QApplication app(argc, argv);
    FailingPresenter failing;
    platform::setMessagePresenter(&failing);
    FailingPopupPresenter failingPopups;
    platform::setPopupPresenter(&failingPopups);
    FailingDialogs failingDialogs;
    platform::setFileDialogPresenter(&failingDialogs);
    platform::setFolderDialogPresenter(&failingDialogs);
    platform::setInputBoxPresenter(&failingDialogs);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
