#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

namespace quarle::presets
{
/** Replaces or creates a whole text file so that a reader sees either the old file or the complete
    new one, never a part, also after a power cut: the text goes into a temporary file beside the
    target, reaches the device, and is then renamed onto the target. Missing folders are created.
    True once the target holds exactly the text, which has reached the device; the folder is
    flushed after the rename too, but a folder that cannot be flushed changes nothing in the
    answer, since the text is in place. On false no temporary file is left and the target is as
    it was.
*/
bool writeTextFileAtomic (const std::string& path, const std::string& text);

/** Owns one exclusively created temporary file beside a target: the target's file name, the
    suffix, "-", the process id, "-" and a process-wide sequence number. The file is removed on
    destruction unless tempPath has been cleared (after it was renamed onto the target).
*/
class AtomicTempFile
{
public:
    AtomicTempFile (const std::filesystem::path& target, const char* suffix);
    ~AtomicTempFile();

    AtomicTempFile (const AtomicTempFile&) = delete;
    AtomicTempFile& operator= (const AtomicTempFile&) = delete;

    /** Empty when no temporary file could be made. */
    std::filesystem::path tempPath;

    /** The file's open descriptor, -1 = none. */
    int fd = -1;

    /** Shared by every plug-in instance in the process, so two of them never pick the same name. */
    static inline std::atomic<std::uint64_t> sequence{0};

    /** Names tried before giving up, should leftovers of earlier runs occupy them. */
    static constexpr int maxAttempts = 64;
};
} // namespace quarle::presets
