#include "tools/pack/PackCommands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/ArchiveWriter.h"
#include "core/OstrelResource.h"
#include "core/ProgramKeys.h"

namespace fs = std::filesystem;

namespace {

bool readWholeFile(const fs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes through a temporary file in the same folder, synced, then renamed
// over the target, so a failed write leaves any old file as it was.
bool writeFileAtomically(const fs::path& target, const std::vector<uint8_t>& bytes) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string tmp = (folder / (target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

bool openArchive(const std::string& archivePath, OstrelResource& archive, std::ostream& err) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(archivePath, ec);
    if (ec || !fs::is_regular_file(absolute, ec)) {
        err << "meridian-pack: cannot read " << archivePath << "\n";
        return false;
    }
    if (!archive.open(absolute.string())) {
        err << "meridian-pack: " << archivePath << " is not a resource archive (or was packed with other keys)\n";
        return false;
    }
    return true;
}

// The member's bytes, or false (after saying so) when its block is damaged.
bool readMember(const OstrelResource& archive, const std::string& name, std::vector<uint8_t>& data, std::ostream& err) {
    size_t size = 0;
    uint8_t* bytes = archive.read(name, &size);
    if (!bytes) {
        err << "meridian-pack: member " << name << " is damaged\n";
        return false;
    }
    data.assign(bytes, bytes + size);
    std::free(bytes);
    return true;
}

}  // namespace

bool isSafeMemberName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        const std::string part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

int packFolder(const std::string& folder, const std::string& archivePath, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    const fs::path root = fs::absolute(folder, ec);
    if (ec || !fs::is_directory(root, ec)) {
        err << "meridian-pack: " << folder << " is not a folder\n";
        return 1;
    }
    const fs::path target = fs::absolute(archivePath, ec);
    std::vector<ArchiveMember> members;
    fs::recursive_directory_iterator it(root, ec), end;
    if (ec) {
        err << "meridian-pack: cannot read " << folder << "\n";
        return 1;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            err << "meridian-pack: cannot read below " << folder << "\n";
            return 1;
        }
        if (!it->is_regular_file(ec)) continue;
        if (fs::equivalent(it->path(), target, ec)) continue;  // an earlier archive inside the folder
        ArchiveMember member;
        member.name = it->path().lexically_relative(root).generic_string();
        if (!readWholeFile(it->path(), member.data)) {
            err << "meridian-pack: cannot read " << it->path().string() << "\n";
            return 1;
        }
        members.push_back(std::move(member));
    }
    const size_t count = members.size();
    std::vector<uint8_t> bytes;
    std::string error;
    if (!buildArchive(std::move(members), programKeys(), bytes, &error)) {
        err << "meridian-pack: " << error << "\n";
        return 1;
    }
    if (!writeFileAtomically(target, bytes)) {
        err << "meridian-pack: cannot write " << archivePath << "\n";
        return 1;
    }
    out << "packed " << count << " files into " << archivePath << " (" << bytes.size() << " bytes)\n";
    return 0;
}

int listArchive(const std::string& archivePath, std::ostream& out, std::ostream& err) {
    OstrelResource archive;
    if (!openArchive(archivePath, archive, err)) return 1;
    int result = 0;
    for (uint32_t i = 0; i < archive.entryCount(); ++i) {
        const std::string name = archive.entryName(i);
        std::vector<uint8_t> data;
        if (!readMember(archive, name, data, err)) {
            result = 1;
            continue;
        }
        out << data.size() << '\t' << name << '\n';
    }
    return result;
}

int extractArchive(const std::string& archivePath, const std::string& folder, std::ostream& out, std::ostream& err) {
    OstrelResource archive;
    if (!openArchive(archivePath, archive, err)) return 1;
    std::error_code ec;
    const fs::path root = fs::absolute(folder, ec);
    fs::create_directories(root, ec);
    if (!fs::is_directory(root, ec)) {
        err << "meridian-pack: cannot create " << folder << "\n";
        return 1;
    }
    int result = 0;
    uint32_t written = 0;
    for (uint32_t i = 0; i < archive.entryCount(); ++i) {
        const std::string name = archive.entryName(i);
        if (!isSafeMemberName(name)) {
            err << "meridian-pack: skipped member with an unsafe name\n";
            result = 1;
            continue;
        }
        std::vector<uint8_t> data;
        if (!readMember(archive, name, data, err)) {
            result = 1;
            continue;
        }
        const fs::path target = root / fs::path(name);
        fs::create_directories(target.parent_path(), ec);
        if (!writeFileAtomically(target, data)) {
            err << "meridian-pack: cannot write " << target.string() << "\n";
            result = 1;
            continue;
        }
        ++written;
    }
    out << "extracted " << written << " files into " << folder << "\n";
    return result;
}
