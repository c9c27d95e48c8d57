// This program replaces the global allocation functions, so it must stay a program of its own:
// every allocation made while blocks run on the counting thread is counted, whether it comes
// through operator new or straight from malloc, as the framework's audio buffers do.

#include "EngineRig.h"

#include <gtest/gtest.h>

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
    if (counting.load (std::memory_order_relaxed) && pthread_equal (pthread_self(), countedThread.load (std::memory_order_relaxed)))
        allocations.fetch_add (1, std::memory_order_relaxed);
}

/** Counts the allocations of the calling thread while it lives. */
struct AllocationCounter
{
    AllocationCounter()
    {
        countedThread = pthread_self();
        counting = true;
    }

    ~AllocationCounter() { counting = false; }

    long count() const { return allocations.load() - start; }

    /** Lets the test do host work (setting parameters, filling buffers) uncounted. */
    template <typename Fn>
    void pause (Fn&& fn)
    {
        counting = false;
        fn();
        counting = true;
    }

    const long start = allocations.load();
};
} // namespace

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
    __libc_free (block);
}
}

namespace
{
void* allocate (std::size_t size)
{
    if (auto* p = std::malloc (size != 0 ? size : 1))
        return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (auto* p = aligned_alloc (static_cast<size_t> (alignment), size != 0 ? size : 1))
        return p;

    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (size != 0 ? size : 1); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (size != 0 ? size : 1); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }

using namespace enginetest;

TEST (AllocationCounter, SeesBothOperatorNewAndMalloc)
{
    AllocationCounter counter;
    auto* viaNew = new int (3);
    auto* viaMalloc = std::malloc (64);
    juce::HeapBlock<float> viaFramework (128);
    counter.pause ([&] { delete viaNew; std::free (viaMalloc); });
    EXPECT_EQ (counter.count(), 3);
}

namespace
{
struct RealtimeCase
{
    double rate;
    int maxBlock;
    juce::AudioChannelSet input, output;
};
} // namespace

TEST (RealtimeSafety, ProcessingAllocatesNothingAfterPreparation)
{
    const RealtimeCase cases[] {
        { 48000.0, 512, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo() },
        { 44100.0, 256, juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() },
        { 96000.0, 128, juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono() },
        { 192000.0, 64, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo() },
    };

    const char* const moving[] { "drive", "tone", "mix", "output", "incal", "auto", "power" };
    juce::Random random (1);
    long blocks = 0;
    long allocated = 0;

    for (const auto& c : cases)
    {
        ProcessorRig rig;
        ASSERT_TRUE (rig.useLayout (c.input, c.output));
        rig.prepare (c.rate, c.maxBlock);

        const auto longest = 4 * c.maxBlock;
        auto source = noise (2, longest, 2, 0.9f);
        sprinkleNonFinite (source, 331);
        juce::AudioBuffer<float> buffer (2, longest);
        juce::MidiBuffer midi;

        AllocationCounter counter;

        for (int n = 0; n <= longest; ++n, ++blocks)
        {
            counter.pause ([&]
                           {
                               // Every parameter moves somewhere new between blocks, as automation does.
                               auto* parameter = rig.processor.parameters.getParameter (moving[random.nextInt (7)]);
                               parameter->setValueNotifyingHost (random.nextFloat());
                               buffer.setSize (rig.processor.getTotalNumInputChannels() == 1 && rig.processor.getTotalNumOutputChannels() == 1 ? 1 : 2,
                                               n, false, false, true);

                               for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                                   buffer.copyFrom (ch, 0, source[static_cast<size_t> (ch)].data(), n);
                           });

            rig.processor.processBlock (buffer, midi);
        }

        allocated += counter.count();
    }

    EXPECT_EQ (blocks, 2049 + 1025 + 513 + 257);
    EXPECT_EQ (allocated, 0) << "over " << blocks << " blocks";
}
