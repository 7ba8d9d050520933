#include "platform/heappolicy.h"

#include <cstdlib>
#include <future>
#include <vector>

#include "platform/sidetask.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vkt {

void useLargeBlockHeap() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

namespace {
std::shared_future<void>* heapReady = nullptr;  // kept to the end: nothing waits at exit
}

void keepHeapReady(std::size_t bytes) {
#if defined(__GLIBC__)
  // In blocks well under the mapping threshold, so they come from the heap and stay in it.
  constexpr std::size_t kBlock = 8 * 1024 * 1024;
  constexpr std::size_t kPage = 4096;
  std::vector<char*> blocks;
  for (std::size_t taken = 0; taken < bytes; taken += kBlock)
    if (char* b = static_cast<char*>(std::malloc(kBlock))) blocks.push_back(b);
  heapReady = new std::shared_future<void>(runAside([blocks] {
                                             for (char* b : blocks)
                                               for (std::size_t i = 0; i < kBlock; i += kPage)
                                                 static_cast<volatile char*>(b)[i] = 0;
                                             for (char* b : blocks) std::free(b);
                                           }).share());
#else
  (void)bytes;
#endif
}

void waitHeapReady() {
  if (heapReady) heapReady->wait();
}

}  // namespace vkt
