#include "data/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace gq::test {
namespace {

// Every job runs once, also those of runs started inside jobs, which share
// the same few threads.
TEST(Workers, RunEveryJobOnceAlsoInsideJobs) {
  std::vector<std::atomic<int>> runs(40);
  std::vector<std::function<void()>> outer;
  for (int i = 0; i < 4; ++i)
    outer.push_back([&runs, i] {
      std::vector<std::function<void()>> inner;
      for (int j = 0; j < 10; ++j) inner.push_back([&runs, i, j] { ++runs[i * 10 + j]; });
      data::workers::run(inner);
    });
  data::workers::run(outer);
  for (size_t k = 0; k < runs.size(); ++k) EXPECT_EQ(runs[k].load(), 1) << k;
}

// A failure comes back to the caller once every job has run: the first
// failure in the order of the jobs.
TEST(Workers, RethrowTheFirstFailureAfterEveryJobRan) {
  std::atomic<int> ran{0};
  std::vector<std::function<void()>> jobs;
  for (int i = 0; i < 6; ++i)
    jobs.push_back([&ran, i] {
      ++ran;
      if (i == 2 || i == 4) throw std::runtime_error(std::to_string(i));
    });
  try {
    data::workers::run(jobs);
    ADD_FAILURE() << "no failure came back";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "2");
  }
  EXPECT_EQ(ran.load(), 6);
}

}  // namespace
}  // namespace gq::test
