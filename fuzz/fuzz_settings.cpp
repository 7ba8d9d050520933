// Fuzzes the reader of the settings file.
#include <memory>

#include "fuzzsupport.h"
#include "records/settingsfile.h"
#include "workspace/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto ws = std::make_unique<vkt::Workspace>();
  vkt::readSettingsFile(*ws, vkt::fuzz::inputFile(data, size, "settings"));
  return 0;
}
