#include "platform/MessagePresenter.h"

#include <QApplication>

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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FailingPresenter failing;
    platform::setMessagePresenter(&failing);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
