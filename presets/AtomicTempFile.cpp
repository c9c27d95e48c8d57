#include "presets/AtomicTempFile.h"

#include "presets/PresetPaths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarle::presets
{
namespace
{
constexpr std::size_t maxBytesPerWrite = 1048576;

bool writeAll (int fd, const std::string& text)
{
    for (std::size_t written = 0; written < text.size();)
    {
        const auto chunk = std::min (text.size() - written, maxBytesPerWrite);
        const auto result = ::write (fd, text.data() + written, chunk);

        if (result < 0 && errno == EINTR)
            continue;

        if (result <= 0)
            return false;

        written += static_cast<std::size_t> (result);
    }

    return true;
}

// Makes what was written survive a crash of the machine. A file system that cannot flush this
// kind of file says EINVAL; there is nothing more to do there, which is not a failure.
bool flushToDevice (int fd)
{
    for (;;)
    {
        if (::fsync (fd) == 0)
            return true;

        if (errno != EINTR)
            return errno == EINVAL;
    }
}

// A rename lives in the folder, not in the file, so the folder is flushed too.
void flushFolder (const std::filesystem::path& folder)
{
    const auto name = folder.empty() ? std::filesystem::path (".") : folder;
    const auto fd = ::open (name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (fd < 0)
        return;

    flushToDevice (fd);
    ::close (fd);
}
} // namespace

AtomicTempFile::AtomicTempFile (const std::filesystem::path& target, const char* suffix)
{
    const auto processId = std::to_string (::getpid());
    const auto prefix = detail::fromFsPath (target.filename()) + suffix + "-" + processId + "-";

    for (int attempt = 1; attempt <= maxAttempts; ++attempt)
    {
        std::filesystem::path name;

        if (! toPath (prefix + std::to_string (sequence.fetch_add (1)), name))
            return;

        tempPath = target.parent_path() / name;
        fd = ::open (tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);

        if (fd >= 0)
            return;

        const auto error = errno;
        tempPath.clear();

        if (error != EEXIST)
            return;
    }
}

AtomicTempFile::~AtomicTempFile()
{
    if (fd >= 0)
        ::close (fd);

    if (! tempPath.empty())
    {
        std::error_code ignored;
        std::filesystem::remove (tempPath, ignored);
    }
}

bool writeTextFileAtomic (const std::string& path, const std::string& text)
{
    std::filesystem::path target;

    if (! toPath (path, target))
        return false;

    const auto folder = target.parent_path();

    // A folder that cannot be made shows as a temporary file that cannot be made.
    std::error_code ignored;
    std::filesystem::create_directories (folder, ignored);

    AtomicTempFile temp (target, ".tmp");

    if (temp.tempPath.empty())
        return false;

    if (! writeAll (temp.fd, text) || ! flushToDevice (temp.fd))
        return false;

    const auto fd = temp.fd;
    temp.fd = -1;

    if (::close (fd) != 0)
        return false;

    std::error_code renameError;
    std::filesystem::rename (temp.tempPath, target, renameError);

    if (renameError)
        return false;

    temp.tempPath.clear();

    // The complete new text is in place from here on; a folder that cannot be flushed may lose
    // the rename in a crash of the machine, but never the text, and the caller must not go on
    // to write the preset elsewhere as if this had failed.
    flushFolder (folder);
    return true;
}
} // namespace quarle::presets
