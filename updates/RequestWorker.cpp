#include "updates/RequestWorker.h"

#include <juce_core/juce_core.h>

#if JUCE_LINUX || JUCE_BSD
 #include <pthread.h>
 #include <sys/resource.h>
#elif JUCE_MAC
 #include <pthread.h>
 #include <pthread/qos.h>
#endif

namespace quarle::updates
{
RequestWorker::~RequestWorker()
{
    join();
}

bool RequestWorker::start (std::function<void()> task)
{
    if (started)
        return false;

    started = true;
    thread = std::thread ([this, task = std::move (task)] { body (task); });
    return true;
}

void RequestWorker::join()
{
    if (thread.joinable())
        thread.join();
}

void RequestWorker::body (const std::function<void()>& task) const
{
    // A name and a low priority are niceties: a failure to set either never stops the check.
    try
    {
        juce::Thread::setCurrentThreadName (threadName);
    }
    catch (...)
    {
    }

   #if JUCE_MAC
    pthread_set_qos_class_self_np (QOS_CLASS_UTILITY, 0);
   #elif JUCE_LINUX || JUCE_BSD
    // Linux has no quality-of-service classes; a higher nice value for this thread alone is the
    // nearest thing to "utility": the audio and message threads always come first.
    setpriority (PRIO_PROCESS, 0, 10);
   #endif

    task();
}
} // namespace quarle::updates
