#include <cstdlib>
#include <vector>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "platform/heappolicy.h"
#include "support/sanitizer.h"

namespace vkt {
namespace {

long threadPageFaults() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_minflt;
}

// 20 MB in pieces of half a megabyte, as a document grows, each page written once; the
// pages this thread touched for the first time on the way.
long faultsOfOneDocument() {
  const long before = threadPageFaults();
  std::vector<char*> blocks;
  for (int i = 0; i < 40; ++i) {
    char* b = static_cast<char*>(std::malloc(512 * 1024));
    if (!b) break;
    for (int k = 0; k < 512 * 1024; k += 4096) static_cast<volatile char*>(b)[k] = 1;
    blocks.push_back(b);
  }
  const long faults = threadPageFaults() - before;
  for (char* b : blocks) std::free(b);
  return faults;
}

// The room a document freed is kept by the heap and handed to the next document without a
// page fault for each page (the default policy maps and unmaps such blocks, or trims the
// heap, so every document pays for all its pages again).
TEST(HeapPolicy, RoomFreedByOneDocumentIsReusedByTheNext) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "the heap policy needs the GNU C library";
#else
  if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer's own malloc does not follow the C library's heap policy";
  useLargeBlockHeap();
  faultsOfOneDocument();
  EXPECT_LT(faultsOfOneDocument(), 500) << "20 MB is 5120 pages";
#endif
}

}  // namespace
}  // namespace vkt
