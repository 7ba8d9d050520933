#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/sidetask.h"
#include "support/sanitizer.h"

namespace vkt {
namespace {

// The process's address space now, in bytes.
long long addressSpace() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0;
  statm >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}

// Work runs on a thread of its own; where no thread can be started (here no room for a
// thread's stack), it runs when its result is asked for, and gives the same result.
TEST(SideTask, RunsWhereNoThreadCanBeStarted) {
  EXPECT_EQ(runAside([] { return 6 * 7; }).get(), 42);
  if (kAddressSanitizer)
    GTEST_SKIP() << "AddressSanitizer maps memory of its own for each thread and ends the process when the "
                    "address-space limit refuses it";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t(addressSpace() + 1024 * 1024);
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
    // More tasks at once than stacks the C library keeps from earlier threads.
    std::atomic<bool> go{false};
    std::vector<std::future<int>> tasks;
    try {
      for (int i = 0; i < 40; ++i)
        tasks.push_back(runAside([&go] {
          while (!go) std::this_thread::yield();
          return 6 * 7;
        }));
    } catch (...) {
      _exit(2);
    }
    go = true;
    int sum = 0;
    for (auto& t : tasks) sum += t.get();
    _exit(sum == 40 * 42 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong result, 2: the start failed, 3: no limit";
}

}  // namespace
}  // namespace vkt
