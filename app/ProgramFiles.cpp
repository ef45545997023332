/*
 * Places the program's three fixed file names in a given folder.
 */
#include "app/ProgramFiles.h"

ProgramFiles ProgramFilesIn(const std::filesystem::path& folder) {
    return {folder / "Tellomat.ini", folder / "Tellomat.Dic", folder / "QVSounds.txt"};
}
