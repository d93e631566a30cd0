// The Windows runtime that the toolchain links in, checked where it differs
// from Linux: threads come from the statically linked winpthreads, and
// exceptions unwind through Windows' structured exception tables with the
// statically linked libgcc. A fault in either setup passes the build and only
// shows when a program runs.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(WindowsRuntime, ThreadsShareWorkUnderOneMutex) {
    constexpr int thread_count = 4;
    constexpr int rounds = 10000;
    std::mutex mutex;
    long total = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < rounds; ++i) {
                const std::lock_guard<std::mutex> lock(mutex);
                ++total;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(total, long{thread_count} * rounds);
}

TEST(WindowsRuntime, ConditionVariableWakesWaitingThread) {
    std::mutex mutex;
    std::condition_variable ready;
    bool go = false;
    std::atomic<bool> woke{false};
    std::thread waiter([&] {
        std::unique_lock<std::mutex> lock(mutex);
        ready.wait(lock, [&] { return go; });
        woke = true;
    });
    {
        const std::lock_guard<std::mutex> lock(mutex);
        go = true;
    }
    ready.notify_one();
    waiter.join();
    EXPECT_TRUE(woke);
}

// An exception thrown on another thread, carried back and thrown again: its
// type and message survive both unwinds.
TEST(WindowsRuntime, ExceptionCrossesThreadsIntact) {
    std::exception_ptr caught;
    std::thread worker([&] {
        try {
            throw std::runtime_error("from the worker");
        } catch (...) {
            caught = std::current_exception();
        }
    });
    worker.join();
    ASSERT_TRUE(caught);
    try {
        std::rethrow_exception(caught);
        FAIL() << "rethrow_exception returned";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "from the worker");
    }
}

}  // namespace
