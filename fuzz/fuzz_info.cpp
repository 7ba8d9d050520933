// Fuzzes the reader of the project information file.
#include <memory>

#include "fuzzsupport.h"
#include "workspace/infofile.h"
#include "workspace/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto ws = std::make_unique<vkt::Workspace>();
  vkt::readInfoFile(*ws, vkt::fuzz::inputFile(data, size, "info"));
  return 0;
}
