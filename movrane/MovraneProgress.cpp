#include "movrane/MovraneProgress.h"

#include "platform/core/EventLoop.h"
#include "platform/ui/WindowHandle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MovraneProgress::MovraneProgress(QWidget* owner, const QString& title, int total)
    : lblFile(new QLabel(this)), prgFiles(new QProgressBar(this)), cmdCancel(new QPushButton(u"Cancel"_s, this))
{
    setObjectName(u"frmMovraneProgress"_s);
    setWindowTitle(title);
    // No parent: the operation owns the window and ends it, whatever happens to the owner.
    setWindowModality(Qt::ApplicationModal);
    lblFile->setObjectName(u"lblFile"_s);
    lblFile->setMinimumWidth(360);
    lblFile->setTextFormat(Qt::PlainText);
    prgFiles->setObjectName(u"prgFiles"_s);
    prgFiles->setRange(0, qMax(total, 1));
    prgFiles->setValue(0);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    connect(cmdCancel, &QPushButton::clicked, this, &MovraneProgress::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFile);
    layout->addWidget(prgFiles);
    layout->addLayout(buttons);
    adjustSize();
    if (owner)
        move(owner->frameGeometry().center() - rect().center());
}

std::unique_ptr<MovraneProgress> MovraneProgress::open(bool silent, std::int32_t hWndOwner, const QString& title,
                                                       int total)
{
    if (silent)
        return nullptr;
    auto progress = std::make_unique<MovraneProgress>(platform::widgetForHandle(hWndOwner), title, total);
    progress->show();
    platform::yieldToEventLoop();
    return progress;
}

bool MovraneProgress::step(const QString& path)
{
    // The window changes only when the bar moves by a hundredth: a repaint and a new layout for
    // each of thousands of small files took as long as moving them.
    const int shown = qMin(done_, prgFiles->maximum());
    if (done_ == 0 || shown * 100 / prgFiles->maximum() != prgFiles->value() * 100 / prgFiles->maximum()) {
        lblFile->setText(path);
        prgFiles->setValue(shown);
    }
    ++done_;
    platform::yieldToEventLoop();
    return !cancelled_;
}

void MovraneProgress::reject() { cancelled_ = true; }
