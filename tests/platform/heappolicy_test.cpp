#include <cstdlib>
#include <vector>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "platform/heappolicy.h"

namespace vkt {
namespace {

long threadPageFaults() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_minflt;
}

// The memory kept ready at the start is handed out again without a page fault for each
// page: the first large document is built in memory already in place.
TEST(HeapPolicy, MemoryKeptReadyIsReusedWithoutPageFaults) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "the heap policy needs the GNU C library";
#else
  useLargeBlockHeap();
  keepHeapReady(24 * 1024 * 1024);
  waitHeapReady();
  const long before = threadPageFaults();
  std::vector<char*> blocks;
  for (int i = 0; i < 40; ++i) {  // 20 MB in pieces of half a megabyte, as a document grows
    char* b = static_cast<char*>(std::malloc(512 * 1024));
    ASSERT_NE(b, nullptr);
    for (int k = 0; k < 512 * 1024; k += 4096) static_cast<volatile char*>(b)[k] = 1;
    blocks.push_back(b);
  }
  const long faults = threadPageFaults() - before;
  for (char* b : blocks) std::free(b);
  EXPECT_LT(faults, 500) << "20 MB is 5120 pages";
#endif
}

}  // namespace
}  // namespace vkt
