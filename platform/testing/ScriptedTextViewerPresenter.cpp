/*
 * Installs a text viewer presenter for the object's lifetime and puts the previous one back when
 * destroyed.
 */
#include "platform/testing/ScriptedTextViewerPresenter.h"

namespace platform::testing {

ScriptedTextViewerPresenter::ScriptedTextViewerPresenter() : previous_(setTextViewerPresenter(this)) {}

ScriptedTextViewerPresenter::~ScriptedTextViewerPresenter() { setTextViewerPresenter(previous_); }

} // namespace platform::testing
