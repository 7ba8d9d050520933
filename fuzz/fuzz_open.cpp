// Fuzzes the open command on a data file: format decision, read, header repairs,
// recompute, Q-s curve and data record table with every cell read, under both file name
// endings.
#include <QGuiApplication>

#include <memory>

#include "commands/filecommands.h"
#include "fuzzsupport.h"
#include "mainwindow/hooks.h"
#include "records/opendatafile.h"
#include "workspace/form2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char arg0[] = "fuzz_open";
  static char* argv[] = {arg0, nullptr};
  static auto* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);  // the curve writes text
  }();
  (void)app;
  static auto ws = std::make_unique<vkt::Workspace>();
  static vkt::fuzz::FilePrompter prompter;
  static vkt::DialogHost dialogs;
  static vkt::Form2 f(*ws, prompter, dialogs);
  static bool hooked = [] {
    vkt::installMainWindowHooks(f);
    f.Picture1.setSize(400, 300);
    return true;
  }();
  (void)hooked;
  for (const char* name : {"f.zph", "f.wrm"}) {
    prompter.path = vkt::fuzz::inputFile(data, size, name);
    ws->dataModified = false;  // never a save question
    vkt::form2::openFile_Click(f);
    // The table formats its cells when they are read: read them all, as a view would.
    for (int r = 0; r < f.fg2.rows(); ++r)
      for (int c = 0; c < f.fg2.cols(); ++c) (void)f.fg2.text(r, c);
  }
  return 0;
}
