// Fuzzes the reader of the jack file.
#include <memory>

#include "fuzzsupport.h"
#include "parameters/jackfile.h"
#include "workspace/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto ws = std::make_unique<vkt::Workspace>();
  vkt::readJackFile(*ws, vkt::fuzz::inputFile(data, size, "jack"));
  return 0;
}
