#pragma once

#include <atomic>

// Counts the allocations of one thread by replacing the global allocation functions: every
// allocation, whether it comes through operator new or straight from malloc, as the framework's
// buffers do. A program that links AllocationCounter.cpp counts; it must be a program of its own.
namespace fyrel::test
{
/** Counts the allocations of the calling thread while it lives. */
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    long count() const;

    /** Lets the caller do other work (setting parameters, filling buffers) uncounted. */
    template <typename Fn>
    void pause (Fn&& fn)
    {
        stop();
        fn();
        resume();
    }

private:
    void stop();
    void resume();

    long start;
};
} // namespace fyrel::test
