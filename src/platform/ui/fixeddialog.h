#pragma once
// Makes a dialog behave as a fixed-size dialog box: its size follows its contents (no
// label is cut), it has no maximise or minimise button, and Escape does what its exit
// button does.
#include <functional>

class QWidget;

namespace vkt {

void makeFixedDialog(QWidget* dialog, std::function<void()> onEscape = {});

}  // namespace vkt
