// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/ProgramFiles.h"

#include <algorithm>
#include <vector>

namespace {

// The named parts of a path, without the root and without empty or "." parts, so that
// "/usr/local/bin/" and "/usr/local/./bin" compare alike.
std::vector<std::filesystem::path> NamedParts(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> parts;
    // Normalizing works on the text alone: ".." is folded, but links are not followed.
    for (const std::filesystem::path& part : path.lexically_normal().relative_path())
        if (!part.empty() && part != ".")
            parts.push_back(part);
    return parts;
}

} // namespace

ProgramFiles ProgramFilesIn(const std::filesystem::path& folder) {
    // The order follows the members of ProgramFiles; all are paths, so a swap would still compile.
    return {folder / "Tellomat.ini", folder / "Tellomat.Dic", folder / "QVSounds.txt",
            folder / "VirtualChip.bin"};
}

bool IsInstalledCopy(const std::filesystem::path& executableFolder,
                     const std::filesystem::path& installedBin) {
    if (installedBin.empty() || !executableFolder.is_absolute() || !installedBin.is_absolute())
        return false;
    const std::vector<std::filesystem::path> folder = NamedParts(executableFolder);
    const std::vector<std::filesystem::path> bin = NamedParts(installedBin);
    // A bin of "/" has no named parts and would match every folder; the size check keeps
    // std::equal from running past the parts of folder.
    if (bin.empty() || bin.size() > folder.size())
        return false;
    // Whole parts are compared from the end: /tmp/stage/usr/local/bin matches /usr/local/bin, but
    // /opt/mybin does not match /bin.
    return std::equal(bin.rbegin(), bin.rend(), folder.rbegin());
}

std::filesystem::path ProgramFilesFolder(const ProgramFolders& folders) {
    // A dataDir that is set but empty still wins.
    if (folders.dataDir)
        return *folders.dataDir;
    if (IsInstalledCopy(folders.executable, folders.installedBin))
        return folders.perUser;
    return folders.executable;
}
