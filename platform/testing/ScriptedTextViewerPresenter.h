#pragma once

#include "platform/ui/TextViewerPresenter.h"

#include <QList>

namespace platform::testing {

// Records every text report shown, and closes each at once as its reader would. Installed for
// its lifetime.
class ScriptedTextViewerPresenter final : public TextViewerPresenter {
public:
    ScriptedTextViewerPresenter();
    ~ScriptedTextViewerPresenter() override;

    void show(const TextViewerRequest& request) override { requests.append(request); }

    QList<TextViewerRequest> requests;

private:
    TextViewerPresenter* previous_ = nullptr;
};

} // namespace platform::testing
