#include "updates/Checker.h"

#include "updates/Redirects.h"
#include "updates/RequestDeadline.h"
#include "updates/ServiceAnswer.h"

#include <chrono>
#include <cstdlib>

namespace quarle::updates
{
namespace
{
constexpr juce::int64 answerValidMs = 86'400'000;
constexpr int watchdogMs = 12'000;
constexpr int connectionTimeoutMs = 5'000;

/** Redirects are followed by the checker itself, so that each one can be refused (see
    mayFollowRedirect); the framework's stream follows none. */
constexpr int redirectsFollowed = 2;

/** The body is read in blocks until it holds more than this, so at most 17,407 bytes. */
constexpr size_t longestBodyBeforeLastBlock = 16'383;
constexpr int readBlockBytes = 1'024;

constexpr juce::int64 firstBackOffMs = 60'000, longestBackOffMs = 21'600'000;
constexpr int doublingsBeforeTheCap = 9, mostFailuresCounted = 16;

/** Linux keeps a thread's name only up to 15 characters; a longer one is refused outright. */
constexpr const char* workerName = "Quarle updates";
constexpr const char* switchedOffVariable = "QUARLE_NO_UPDATE_CHECK";

/** The names the result is stored under, in the order a success writes them. */
constexpr const char* storedNames[] { "latest", "page", "download", "checkedAt" };
} // namespace

#if JUCE_MAC
const char* const Checker::platformWord = "mac";
#elif JUCE_WINDOWS
const char* const Checker::platformWord = "win";
#else
const char* const Checker::platformWord = "linux";
#endif

bool Checker::ExitListener::postDataSendProgress (juce::WebInputStream&, int, int)
{
    return ! checker.isCancelled();
}

Checker::Checker() = default;

Checker::~Checker()
{
    cancelRequest();

    if (worker != nullptr)
        worker->join();

    worker.reset();
}

juce::int64 Checker::steadyNowMs() noexcept
{
    return std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now().time_since_epoch()).count();
}

juce::String Checker::key (const char* name) const
{
    const juce::ScopedLock lock (stateLock);
    return keyPrefix + product + "." + name;
}

void Checker::configure (juce::String productCode, juce::String version, juce::String serviceAddress, juce::String nameOfProduct)
{
    const juce::ScopedLock lock (stateLock);
    product = std::move (productCode);
    currentVersion = std::move (version);
    endpoint = std::move (serviceAddress);
    productName = std::move (nameOfProduct);

    Info loaded;
    loaded.product = product;
    loaded.currentVersion = currentVersion;
    auto* stored = settings->getUserSettings();
    const auto read = [this, stored] (const char* name, const char* whenMissing)
    { return stored != nullptr ? stored->getValue (key (name), whenMissing) : juce::String (whenMissing); };

    loaded.latest = read ("latest", "");
    loaded.page = read ("page", "");
    loaded.download = read ("download", "");
    loaded.checkedAt = std::atoll (read ("checkedAt", "0").toRawUTF8());
    info = loaded;
}

Info Checker::snapshot() const
{
    const juce::ScopedLock lock (stateLock);
    return info;
}

bool Checker::checksSwitchedOn()
{
    // Any value, the empty one too, switches checks off: test runs and studios without internet.
    if (std::getenv (switchedOffVariable) != nullptr)
        return false;

    return settings->getFlag (kivo4::ui::detail::checkForUpdatesSetting);
}

void Checker::requestCheck()
{
    if (! checksSwitchedOn() || inFlight)
        return;

    {
        const juce::ScopedLock lock (stateLock);

        if (product.isEmpty() || currentVersion.isEmpty())
            return;

        // A time more than a day ahead was stored while the clock was wrong, or is damaged: it
        // counts as no check at all rather than silencing checks until then.
        const auto now = juce::Time::currentTimeMillis();

        if (info.checkedAt > 0 && info.checkedAt <= now + answerValidMs && now - info.checkedAt < answerValidMs)
            return;

        if (nextAllowedMs > 0 && steadyNowMs() < nextAllowedMs)
            return;
    }

    if (worker != nullptr)
        worker->join();

    try
    {
        auto fresh = std::make_unique<RequestWorker> (workerName);

        // The watchdog and the destructor find the worker under the stream lock.
        {
            const juce::ScopedLock lock (streamLock);
            std::swap (worker, fresh);
        }

        fresh.reset();
        inFlight = true;

        const auto started = worker->start ([this]
                                            {
                                                auto ok = false;

                                                try
                                                {
                                                    ok = run();
                                                }
                                                catch (...)
                                                {
                                                }

                                                noteResult (ok);
                                                inFlight = false;
                                            });

        if (! started)
        {
            inFlight = false;
            noteResult (false);
        }
    }
    catch (...)
    {
        inFlight = false;
        noteResult (false);
    }
}

bool Checker::isCancelled() const
{
    const juce::ScopedLock lock (streamLock);
    return worker != nullptr && worker->cancelled;
}

void Checker::cancelRequest()
{
    const juce::ScopedLock lock (streamLock);

    if (worker == nullptr || worker->cancelled)
        return;

    if (activeStream != nullptr)
        activeStream->cancel();

    worker->cancelled = true;
}

Checker::Exchange Checker::exchangeOnce (const juce::URL& url, const juce::String& headers)
{
    juce::WebInputStream stream (url, false);
    stream.withExtraHeaders (headers)
        .withConnectionTimeout (connectionTimeoutMs)
        .withNumRedirectsToFollow (0);

    // The watchdog cancels the stream while it is known here; it is forgotten before it goes,
    // whatever way this function is left.
    struct Known
    {
        Known (Checker& c, juce::WebInputStream& s) : checker (c)
        {
            const juce::ScopedLock lock (checker.streamLock);
            checker.activeStream = &s;
        }

        ~Known()
        {
            const juce::ScopedLock lock (checker.streamLock);
            checker.activeStream = nullptr;
        }

        Checker& checker;
    } known (*this, stream);

    ExitListener listener (*this);
    Exchange exchange;

    if (isCancelled() || ! stream.connect (&listener))
        return exchange;

    exchange.status = stream.getStatusCode();

    if (exchange.status != 200)
    {
        // JUCE 7.0.5's curl stream loses the first header line of every answer, so a Location
        // sent first is never seen: that redirect then fails, as one without a Location does.
        exchange.location = stream.getResponseHeaders()["Location"].trim();
        return exchange;
    }

    while (! isCancelled() && exchange.body.getSize() <= longestBodyBeforeLastBlock)
    {
        char block[readBlockBytes];
        const auto got = stream.read (block, readBlockBytes);

        if (got <= 0)
            break;

        exchange.body.append (block, (size_t) got);
    }

    return exchange;
}

juce::MemoryBlock Checker::fetchBody (const juce::URL& url, const juce::String& headers)
{
    // One watchdog for the whole exchange, redirects included. It is finished before this
    // function returns; until then it can only reach a stream that exchangeOnce still holds.
    RequestDeadline deadline { watchdogMs, [this] { cancelRequest(); } };
    const auto endpointAddress = url.toString (true);
    auto address = url;

    for (auto redirects = 0;; ++redirects)
    {
        auto exchange = exchangeOnce (address, headers);

        if (exchange.status == 200)
            return std::move (exchange.body);

        const auto redirected = exchange.status >= 300 && exchange.status < 400 && exchange.location.isNotEmpty();

        if (! redirected || redirects == redirectsFollowed || isCancelled())
            return {};

        const auto target = resolveRedirect (address.toString (true), exchange.location);

        if (! mayFollowRedirect (endpointAddress, target))
            return {};

        address = juce::URL::createWithoutParsing (target);
    }
}

bool Checker::run()
{
    juce::String productCopy, versionCopy, address, nameCopy;

    {
        const juce::ScopedLock lock (stateLock);
        productCopy = product;
        versionCopy = currentVersion;
        address = endpoint;
        nameCopy = productName;
    }

    const auto url = juce::URL (address)
                         .withParameter ("product", productCopy)
                         .withParameter ("platform", platformWord)
                         .withParameter ("version", versionCopy);

    const auto body = fetchBody (url, requestHeaders (nameCopy, versionCopy));

    if (isCancelled() || body.isEmpty())
        return false;

    const auto answer = readServiceAnswer (body, platformWord);

    if (! answer.has_value())
        return false;

    Info result;
    result.product = productCopy;
    result.currentVersion = versionCopy;
    result.latest = answer->latest;
    result.page = answer->page;
    result.download = answer->download;
    result.checkedAt = juce::Time::currentTimeMillis();
    store (result);
    sendChangeMessage();
    return true;
}

juce::String Checker::requestHeaders (const juce::String& name, const juce::String& version)
{
    // The product's own user agent rather than the HTTP library's: the request tells the service
    // nothing but the product, the platform and the version.
    return "User-Agent: " + name + "/" + version + "\r\nAccept: application/json";
}

void Checker::store (const Info& result)
{
    {
        const juce::ScopedLock lock (stateLock);
        info = result;
    }

    const juce::String values[] { result.latest, result.page, result.download, juce::String (result.checkedAt) };

    for (size_t i = 0; i < std::size (storedNames); ++i)
    {
        if (auto* stored = settings->getUserSettings())
        {
            stored->setValue (key (storedNames[i]), values[i]);
            stored->saveIfNeeded();
        }
    }
}

void Checker::noteResult (bool ok)
{
    const juce::ScopedLock lock (stateLock);

    if (ok)
    {
        consecutiveFailures = 0;
        nextAllowedMs = 0;
        return;
    }

    const auto before = consecutiveFailures;
    consecutiveFailures = std::min (before, mostFailuresCounted - 1) + 1;

    const auto delay = std::min (firstBackOffMs << std::min (before, doublingsBeforeTheCap), longestBackOffMs);
    juce::Random random;
    random.setSeedRandomly();
    const auto extra = (juce::int64) random.nextInt ((int) (delay / 4 + 1));
    nextAllowedMs = steadyNowMs() + delay + extra;
}
} // namespace quarle::updates
