#pragma once
// Work started on a thread of its own, whose result is waited for where it is needed.
#include <future>
#include <system_error>

namespace vkt {

// Runs `work` on a new thread; where no thread can be started, it runs on the thread that
// first asks for its result instead, so a machine short of threads is slower, never down.
template <class Work>
auto runAside(const Work& work) {
  try {
    return std::async(std::launch::async, work);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, work);
  }
}

}  // namespace vkt
