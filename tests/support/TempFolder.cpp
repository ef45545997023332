// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

// Makes a uniquely named folder when constructed and removes it when destroyed, while the other
// methods reach files by joining a name to path_.
TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tellomat-test-XXXXXX").string();
    // mkdtemp writes the new name over the six X characters in place, so pattern holds the real
    // path only after this call.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // A test may have made the folder read-only; give the permission back before removing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& content) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string TempFolder::Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    // A stream that failed to open yields the end iterator at once, giving an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempFolder::Exists(const std::string& name) const {
    return std::filesystem::exists(path_ / name);
}
