/*
 * Gives a test its own temporary folder, made by the constructor and deleted with its contents by
 * the destructor. Files are read and written by paths relative to it. useAsSearchPath turns the
 * engine's shared FileUtils to the folder, and the destructor puts the search paths back before it
 * deletes the folder.
 */
#include "tests/support/ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/FileUtils.h"

namespace testsupport {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "meridian-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs the string's writable buffer. On failure
    // path_ stays empty, which the destructor tests before deleting.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern + "/";
}

ScratchFolder::~ScratchFolder() {
    if (changedPaths_) {
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
        cocos2d::FileUtils::getInstance()->setWritablePath("");
    }
    // With an error_code, a failed removal is not thrown as an exception out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void ScratchFolder::write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    const std::filesystem::path full = path_ + relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ScratchFolder::write(const std::string& relative, const std::string& text) const {
    write(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> ScratchFolder::read(const std::string& relative) const {
    std::ifstream in(path_ + relative, std::ios::binary);
    // A file that cannot be opened gives an empty vector, just as an empty file does.
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void ScratchFolder::useAsSearchPath(bool alsoWritable) {
    auto* files = cocos2d::FileUtils::getInstance();
    // Saved on the first call only; a second call would otherwise save this folder as the path to
    // restore.
    if (!changedPaths_) savedSearchPaths_ = files->getSearchPaths();
    changedPaths_ = true;
    files->setSearchPaths({path_});
    if (alsoWritable) files->setWritablePath(path_);
}

}  // namespace testsupport
