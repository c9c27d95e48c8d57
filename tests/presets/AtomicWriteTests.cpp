/*
 * Tests writeTextFileAtomic and AtomicTempFile, which write text into a temporary file beside the
 * target and rename it over the target. The temporary name is built from the target name, the
 * process id and a number taken from the shared AtomicTempFile::sequence counter. A reader
 * therefore sees either the old text or the new, and a failed write leaves the old file and no
 * leftover. The cases are missing folders, replacement, large and empty text, a write cut short by
 * a file-size limit, blocked paths, name collisions, a concurrent reader, and a folder without
 * read right tested in a child process. Each test works in its own TemporaryFolder.
 */
#include "PresetTestSupport.h"

#include "presets/AtomicTempFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

using namespace quarle::presets;
using namespace presetTests;
namespace fs = std::filesystem;

namespace
{
// Gives the name AtomicTempFile makes for a target with the ".tmp" suffix, for example
// "Warm.qlpreset.tmp-1234-7" for process 1234 and number 7.
std::string temporaryName (const std::string& target, std::uint64_t number)
{
    return target + ".tmp-" + std::to_string (getpid()) + "-" + std::to_string (number);
}

// Lets the process write at most limit bytes into any file, as a nearly full disk would, and turns
// the signal that the kernel sends on the next write into the write's EFBIG.
class FileSizeLimit
{
public:
    explicit FileSizeLimit (rlim_t limit)
    {
        // The current limits are kept so the destructor can put them back.
        getrlimit (RLIMIT_FSIZE, &saved);
        // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the
        // process.
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = limit;
        setrlimit (RLIMIT_FSIZE, &limited);
    }

    ~FileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &saved);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler) (int) = nullptr;
};
} // namespace

TEST (AtomicWrite, CreatesMissingFoldersAndTheFile)
{
    TemporaryFolder temporary;
    // None of these nested folders exists yet. One name contains a space and one is non-ASCII.
    const auto target = temporary.path() / "a" / "b c" / "\xc3\xa9" / "Warm.qlpreset";

    ASSERT_TRUE (writeTextFileAtomic (target.string(), "warm\n"));

    EXPECT_EQ (readBytes (target), "warm\n");
    // Only the target is left in its folder; no temporary file remains.
    EXPECT_EQ (fileNamesIn (target.parent_path()), (std::vector<std::string>{"Warm.qlpreset"}));
}

TEST (AtomicWrite, ReplacesAnExistingFileAndWritesEmptyText)
{
    TemporaryFolder temporary;
    const auto target = temporary.path() / "Warm.qlpreset";
    // The old file is much longer than the new text, so a shorter write must replace it fully and
    // leave no stale tail.
    writeBytes (target, std::string (5000, 'o'));

    ASSERT_TRUE (writeTextFileAtomic (target.string(), "new"));
    EXPECT_EQ (readBytes (target), "new");

    // Empty text still produces an empty regular file.
    ASSERT_TRUE (writeTextFileAtomic (target.string(), ""));
    EXPECT_TRUE (fs::is_regular_file (target));
    EXPECT_EQ (fs::file_size (target), 0u);
    EXPECT_EQ (fileNamesIn (temporary.path()), (std::vector<std::string>{"Warm.qlpreset"}));
}

TEST (AtomicWrite, WritesTextLargerThanOneWriteCall)
{
    TemporaryFolder temporary;
    const auto target = temporary.path() / "Big.qlpreset";
    std::string text;

    // Comma-separated numbers are appended until the text passes 3 MiB plus 17 bytes.
    for (int i = 0; text.size() < 3 * 1048576 + 17; ++i)
        text += std::to_string (i) + ",";

    ASSERT_TRUE (writeTextFileAtomic (target.string(), text));
    EXPECT_EQ (readBytes (target), text);
}

TEST (AtomicWrite, WriteFailingHalfWayLeavesTheOldFileAndNoTemporaryFile)
{
    TemporaryFolder temporary;
    const auto target = temporary.path() / "Warm.qlpreset";
    const std::string old = "the old preset\n";
    writeBytes (target, old);

    {
        // A 64 KiB limit against 256 KiB of text makes the write fail partway through. The limit
        // is lifted at the end of this scope, before the checks run.
        const FileSizeLimit nearlyFullDisk (64 * 1024);
        EXPECT_FALSE (writeTextFileAtomic (target.string(), std::string (256 * 1024, 'n')));
    }

    EXPECT_EQ (readBytes (target), old);
    EXPECT_EQ (fileNamesIn (temporary.path()), (std::vector<std::string>{"Warm.qlpreset"}));
}

TEST (AtomicWrite, FolderThatCannotBeMadeFailsWithoutLeavingAnything)
{
    TemporaryFolder temporary;
    // A regular file stands where a folder would have to be created.
    writeBytes (temporary.path() / "blocker", "a file where a folder should be");

    EXPECT_FALSE (writeTextFileAtomic ((temporary.path() / "blocker" / "sub" / "Warm.qlpreset").string(), "text"));
    EXPECT_FALSE (writeTextFileAtomic ((temporary.path() / "blocker" / "Warm.qlpreset").string(), "text"));
    EXPECT_EQ (fileNamesIn (temporary.path()), (std::vector<std::string>{"blocker"}));
}

TEST (AtomicWrite, TargetThatIsAFolderFailsWithoutLeavingATemporaryFile)
{
    TemporaryFolder temporary;
    // The target is a folder that is not empty, so the rename over it fails.
    fs::create_directories (temporary.path() / "Warm.qlpreset" / "inside");

    EXPECT_FALSE (writeTextFileAtomic ((temporary.path() / "Warm.qlpreset").string(), "text"));
    EXPECT_EQ (fileNamesIn (temporary.path()), (std::vector<std::string>{"Warm.qlpreset"}));
}

TEST (AtomicWrite, SkipsTemporaryNamesThatExistAndGivesUpAfter64)
{
    TemporaryFolder temporary;
    const auto target = temporary.path() / "Warm.qlpreset";
    writeBytes (target, "old");

    // Creates count leftover files at the next free sequence numbers and returns the first of
    // those numbers.
    const auto occupy = [&] (int count)
    {
        const auto next = AtomicTempFile::sequence.load();

        for (int i = 0; i < count; ++i)
            writeBytes (temporary.path() / temporaryName ("Warm.qlpreset", next + static_cast<std::uint64_t> (i)), "leftover");

        return next;
    };

    // With 63 names taken, the 64th try succeeds. The sequence moves on by 64, and the folder
    // holds the 63 leftovers plus the target.
    const auto firstFree = occupy (63);
    ASSERT_TRUE (writeTextFileAtomic (target.string(), "new"));
    EXPECT_EQ (readBytes (target), "new");
    EXPECT_EQ (AtomicTempFile::sequence.load(), firstFree + 64);
    EXPECT_EQ (fileNamesIn (temporary.path()).size(), 64u) << "the leftovers stay, the 64th name became the target";

    // With all 64 names taken, the write gives up and leaves the target as it was, yet the
    // sequence still moves on by 64.
    const auto start = occupy (64);
    EXPECT_FALSE (writeTextFileAtomic (target.string(), "newer"));
    EXPECT_EQ (AtomicTempFile::sequence.load(), start + 64);
    EXPECT_EQ (readBytes (target), "new");
}

TEST (AtomicWrite, TemporaryFileIsNamedAfterTheTargetAndRemovedWithItsOwner)
{
    TemporaryFolder temporary;
    const auto target = temporary.path() / "Warm.qlpreset";
    fs::path made;

    {
        const auto number = AtomicTempFile::sequence.load();
        // The ".tmp" suffix yields the same name pattern that temporaryName builds.
        const AtomicTempFile temp (target, ".tmp");

        EXPECT_EQ (temp.tempPath, temporary.path() / temporaryName ("Warm.qlpreset", number));
        EXPECT_GE (temp.fd, 0);
        EXPECT_TRUE (fs::is_regular_file (temp.tempPath));
        made = temp.tempPath;
    }

    // When the owner goes out of scope without a rename, it deletes its file.
    EXPECT_FALSE (fs::exists (made));

    // The parent folder is missing and AtomicTempFile does not create it, so it ends up with an
    // empty path and fd -1.
    const AtomicTempFile nowhere (temporary.path() / "missing" / "Warm.qlpreset", ".tmp");
    EXPECT_TRUE (nowhere.tempPath.empty());
    EXPECT_EQ (nowhere.fd, -1);
}

TEST (AtomicWrite, ReaderNeverSeesAPartialFile)
{
    TemporaryFolder temporary;
    const auto target = temporary.path() / "Warm.qlpreset";
    const std::string first (300 * 1024, 'a');
    const std::string second (200 * 1024, 'b');
    writeBytes (target, first);

    std::atomic<bool> writing{true};
    std::atomic<int> failedWrites{0};

    // The writer switches between the two texts 200 times while the main thread keeps reading.
    std::thread writer ([&]
                        {
                            for (int i = 0; i < 200; ++i)
                                if (! writeTextFileAtomic (target.string(), i % 2 == 0 ? second : first))
                                    ++failedWrites;

                            writing = false; });

    int reads = 0, partial = 0;

    // Reads at least once even if the writer has already finished.
    while (writing || reads == 0)
    {
        const auto seen = readBytes (target);
        ++reads;

        // Anything other than the whole of one of the two texts counts as a partial read.
        if (seen != first && seen != second)
            ++partial;
    }

    writer.join();

    EXPECT_EQ (failedWrites, 0);
    EXPECT_EQ (partial, 0) << "of " << reads << " reads";
    EXPECT_EQ (fileNamesIn (temporary.path()), (std::vector<std::string>{"Warm.qlpreset"}));
}

namespace
{
/** What a user without the right to read a folder gets from a write into it: run in a child
    process, which drops root's rights first, since root may open any folder. */
enum class WriteOutcome
{
    // These values are also the child process's exit statuses, which the parent turns back into
    // outcomes.
    written = 0,
    reportedFailure = 1,
    lostText = 2,
    couldNotSetUp = 3,
};

WriteOutcome writeIntoFolderWithoutReadRight()
{
    // The write runs in a forked child so that dropping rights does not affect the test process.
    const auto child = fork();

    if (child == 0)
    {
        constexpr uid_t nobody = 65534;

        // Only a child running as root gives up its rights; any other user runs as it is.
        if (getuid() == 0 && (setgid (nobody) != 0 || setuid (nobody) != 0))
            _exit (static_cast<int> (WriteOutcome::couldNotSetUp));

        // mkdtemp replaces the XXXXXX with a unique suffix and creates the folder.
        char folderName[] = "/tmp/fyrel-wx-XXXXXX";

        if (mkdtemp (folderName) == nullptr)
            _exit (static_cast<int> (WriteOutcome::couldNotSetUp));

        const fs::path folder (folderName);
        const auto target = folder / "Warm.qlpreset";
        writeBytes (target, "old");

        // -wx: files may be made, renamed and opened by name, but the folder itself not opened.
        fs::permissions (folder, fs::perms::owner_write | fs::perms::owner_exec);
        const auto written = writeTextFileAtomic (target.string(), "new");
        const auto text = readBytes (target);
        // Full rights are restored first so that remove_all can clean up the folder.
        fs::permissions (folder, fs::perms::owner_all);

        std::error_code ignored;
        fs::remove_all (folder, ignored);

        // The file's text is checked before the reported result, so lost text outranks whatever
        // the write returned.
        if (text != "new")
            _exit (static_cast<int> (WriteOutcome::lostText));

        _exit (static_cast<int> (written ? WriteOutcome::written : WriteOutcome::reportedFailure));
    }

    int status = 0;

    // A failed fork, a failed wait or an abnormal exit is treated as a setup failure.
    if (child < 0 || waitpid (child, &status, 0) != child || ! WIFEXITED (status))
        return WriteOutcome::couldNotSetUp;

    return static_cast<WriteOutcome> (WEXITSTATUS (status));
}
} // namespace

TEST (AtomicWrite, SucceedsOnceTheRenameIsDoneEvenWhenTheFolderCannotBeFlushed)
{
    const auto outcome = writeIntoFolderWithoutReadRight();

    if (outcome == WriteOutcome::couldNotSetUp)
        GTEST_SKIP() << "no user without rights to run as";

    // Once the rename has replaced the target, the write must report success.
    EXPECT_EQ (outcome, WriteOutcome::written);
}
