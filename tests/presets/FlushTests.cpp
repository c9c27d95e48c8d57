#include "PresetTestSupport.h"

#include "presets/AtomicTempFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace quarle::presets;
using namespace presetTests;
namespace fs = std::filesystem;

namespace
{
// What each flush saw: which file or folder, and what the target held at that moment.
struct Flush
{
    fs::path path;
    bool folder = false;
    std::string contentAtPath;
    std::optional<std::string> target;
};

std::vector<Flush> flushes;
fs::path watchedTarget;
int fileFlushError = 0;
int folderFlushError = 0;

fs::path pathOf (int fd)
{
    std::error_code error;
    return fs::read_symlink ("/proc/self/fd/" + std::to_string (fd), error);
}

std::optional<std::string> contentOf (const fs::path& file)
{
    if (! fs::is_regular_file (file))
        return std::nullopt;

    return readBytes (file);
}
} // namespace

// A failing flush cannot be provoked on a healthy disk, so this program stands in for the system's
// fsync: it records every call and fails it when a test asks, and otherwise really flushes. It is
// declared exactly as <unistd.h> declares it, with no noexcept, which clang would take for a
// conflicting declaration.
extern "C" int fsync (int fd)
{
    struct stat status
    {
    };
    const auto folder = fstat (fd, &status) == 0 && S_ISDIR (status.st_mode);

    if (! watchedTarget.empty())
    {
        const auto path = pathOf (fd);
        flushes.push_back ({path, folder, folder ? std::string() : readBytes (path), contentOf (watchedTarget)});
    }

    if (const auto error = folder ? folderFlushError : fileFlushError; error != 0)
    {
        errno = error;
        return -1;
    }

    return static_cast<int> (syscall (SYS_fsync, fd));
}

namespace
{
class Flushing : public testing::Test
{
protected:
    ~Flushing() override
    {
        watchedTarget.clear();
        flushes.clear();
        fileFlushError = folderFlushError = 0;
    }

    TemporaryFolder temporary;
    fs::path target = temporary.path() / "Warm.qlpreset";
};
} // namespace

TEST_F (Flushing, FlushesTheTextBeforeTheRenameAndTheFolderAfterIt)
{
    writeBytes (target, "old");
    watchedTarget = target;

    ASSERT_TRUE (writeTextFileAtomic (target.string(), "new"));
    ASSERT_EQ (flushes.size(), 2u);

    EXPECT_FALSE (flushes[0].folder);
    EXPECT_EQ (flushes[0].path.parent_path(), temporary.path());
    EXPECT_EQ (flushes[0].path.filename().string().rfind ("Warm.qlpreset.tmp-" + std::to_string (getpid()) + "-", 0), 0u)
        << flushes[0].path;
    EXPECT_EQ (flushes[0].contentAtPath, "new");
    EXPECT_EQ (flushes[0].target, "old");

    EXPECT_TRUE (flushes[1].folder);
    EXPECT_EQ (flushes[1].path, temporary.path());
    EXPECT_EQ (flushes[1].target, "new");
}

TEST_F (Flushing, FailedFlushOfTheTextReportsFailureAndLeavesNoTemporaryFile)
{
    struct Case
    {
        const char* what;
        std::optional<std::string> old;
        int fileError;
        int folderError;
        bool written;
        std::optional<std::string> targetAfter;
    };

    const Case cases[] = {
        {"fileFlushFails", "old", EIO, 0, false, "old"},
        {"fileFlushFindsTheDiskFull", "old", ENOSPC, 0, false, "old"},
        {"fileFlushFailsForANewPreset", std::nullopt, EIO, 0, false, std::nullopt},
        // The rename has happened: the new text is there, so the write has succeeded.
        {"folderFlushFails", "old", 0, EIO, true, "new"},
        // A file system that cannot flush this kind of file has nothing more to do.
        {"fileFlushNotSupported", "old", EINVAL, 0, true, "new"},
        {"folderFlushNotSupported", "old", 0, EINVAL, true, "new"},
    };

    for (const auto& c : cases)
    {
        std::error_code ignored;
        fs::remove (target, ignored);

        if (c.old)
            writeBytes (target, *c.old);

        fileFlushError = c.fileError;
        folderFlushError = c.folderError;

        EXPECT_EQ (writeTextFileAtomic (target.string(), "new"), c.written) << c.what;
        EXPECT_EQ (contentOf (target), c.targetAfter) << c.what;
        EXPECT_EQ (fileNamesIn (temporary.path()), c.targetAfter ? std::vector<std::string>{"Warm.qlpreset"} : std::vector<std::string>{})
            << c.what;
    }
}
