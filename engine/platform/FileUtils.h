#pragma once

// File access for the whole program: search paths, whole-file reads, the
// writable folder and atomic writes. The read calls (getContents,
// getDataFromFile, fullPathForFilename, isFileExist) may run on any thread;
// the rest are main-thread only.

#include <atomic>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Data.h"
#include "engine/base/ResizableBuffer.h"

namespace cocos2d {

class FileOps;

class FileUtils {
public:
    enum class Status {
        OK = 0,
        NotExists,
        OpenFailed,
        ReadFailed,
        NotInitialized,
        TooLarge,
        ObtainSizeFailed,
    };

    // Files larger than this are refused with TooLarge.
    static constexpr size_t kMaxReadSize = size_t{1} << 30;

    static FileUtils* getInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // An existing absolute path is returned as it is; a relative one is
    // looked up in each search path in order. "" when not found.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    Status getContents(const std::string& filename, ResizableBuffer* buffer) const;
    template <typename T>
        requires(!std::is_base_of_v<ResizableBuffer, T>)
    Status getContents(const std::string& filename, T* buffer) const {
        ResizableBufferAdapter<T> adapter(buffer);
        return getContents(filename, &adapter);
    }
    Data getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // The program's folder under $XDG_DATA_HOME, or else under
    // $HOME/.local/share (each used only when absolute), with a trailing "/";
    // created when missing. "" when neither variable gives a folder: nothing
    // may then be written.
    std::string getWritablePath() const;
    // Names that folder; the program sets it at start-up. Until then, and for
    // a name that is empty or not a single plain folder name, the running
    // executable's own name is used.
    void setProgramFolderName(const std::string& name);

    // Writes to a temporary file in the same folder, flushes and syncs it,
    // then renames it over fullPath. On failure the old file is untouched.
    // The file gets the mode a new file gets (0644 less the umask).
    // The file system calls go through fileOps().
    bool writeBytes(const unsigned char* bytes, size_t size, const std::string& fullPath) const;
    bool writeDataToFile(const Data& data, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool removeFile(const std::string& path) const;
    // Removes from folder the temporary files that writes cut short (a
    // killed process) left behind: regular files named "<name>.tmpXXXXXX".
    // Returns how many were removed.
    int removeInterruptedWrites(const std::string& folder) const;

    // The calls the atomic writes make: the system's own (systemFileOps)
    // unless another set was given; null gives the system's own back. The
    // set given must outlive its use.
    void setFileOps(FileOps* ops);
    FileOps& fileOps() const;

    // Test: points the writable folder somewhere else ("" restores the default).
    void setWritablePathForTest(const std::string& path);
    // Test: reads of this full path fail as an I/O error would ("" ends it).
    void setReadFailureForTest(const std::string& fullPath);

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

private:
    FileUtils() = default;

    std::vector<std::string> _searchPaths;
    std::string _writablePathOverride;
    std::string _programFolderName;
    std::string _failingReadPath;
    std::atomic<FileOps*> _fileOps{nullptr};
};

}  // namespace cocos2d
