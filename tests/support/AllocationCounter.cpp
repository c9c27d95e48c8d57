/*
 * Counts heap allocations made by one thread. The C allocation functions are replaced by versions
 * that note each call and forward to glibc's __libc_ functions. Global new and delete are routed
 * through these replacements, so C++ allocations are counted too. AllocationCounter marks the
 * calling thread, remembers the running total at construction and reports the difference, while
 * stop and resume switch counting off and on. counting, countedThread and allocations are single
 * globals, so every counter shares them, and destroying or stopping any counter turns counting off
 * for all of them.
 */
#include "AllocationCounter.h"

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> counting { false };
std::atomic<pthread_t> countedThread {};
std::atomic<long> allocations { 0 };

void noteAllocation() noexcept
{
    // Relaxed loads are enough for a tally. This runs inside malloc, so it must not allocate, or
    // it would recurse.
    if (counting.load (std::memory_order_relaxed) && pthread_equal (pthread_self(), countedThread.load (std::memory_order_relaxed)))
        allocations.fetch_add (1, std::memory_order_relaxed);
}
} // namespace

namespace fyrel::test
{
AllocationCounter::AllocationCounter() : start (allocations.load())
{
    countedThread = pthread_self();
    counting = true;
}

AllocationCounter::~AllocationCounter() { counting = false; }

// Allocations made before construction are subtracted, so the count starts at zero.
long AllocationCounter::count() const { return allocations.load() - start; }

void AllocationCounter::stop() { counting = false; }

void AllocationCounter::resume() { counting = true; }
} // namespace fyrel::test

extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);

void* malloc (size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* block, size_t size)
{
    noteAllocation();
    return __libc_realloc (block, size);
}

void* memalign (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    noteAllocation();
    *result = __libc_memalign (alignment, size);
    return *result != nullptr ? 0 : ENOMEM;
}

void free (void* block)
{
    // Frees are not counted; only allocating calls add to the tally.
    __libc_free (block);
}
}

namespace
{
void* allocate (std::size_t size)
{
    // A request for zero bytes asks for one, so new still returns a distinct non-null pointer; a
    // failure becomes bad_alloc, as the throwing operator new requires.
    if (auto* p = std::malloc (size != 0 ? size : 1))
        return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    // The alignment goes through as its numeric value, and the zero-size rule matches allocate.
    if (auto* p = aligned_alloc (static_cast<size_t> (alignment), size != 0 ? size : 1))
        return p;

    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
// The nothrow forms return null on failure instead of throwing.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (size != 0 ? size : 1); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (size != 0 ? size : 1); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
// Every delete form goes to the replaced free, which takes blocks from both the malloc path and
// the aligned path.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }

