#pragma once
// Work whose result is wanted later: started now on a second thread, or,
// when that is not wanted or no thread is to be had, done by whoever first
// asks for the result. Either way get() gives it, waiting if need be.
#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

namespace qen {

template <typename Work>
std::shared_future<std::invoke_result_t<Work&>> StartAhead(Work work, bool ahead = true) {
  if (ahead) {
    try {
      return std::async(std::launch::async, work).share();
    } catch (const std::system_error&) {
      // No thread to be had: done on first use.
    }
  }
  return std::async(std::launch::deferred, std::move(work)).share();
}

}  // namespace qen
