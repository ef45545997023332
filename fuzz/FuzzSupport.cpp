// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>

void FuzzCheck(bool holds, const char* condition, const char* file, int line) {
    if (holds)
        return;
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, condition);
    std::abort();
}

std::vector<std::string_view> InputFields(std::string_view input, std::size_t count) {
    std::vector<std::string_view> fields;
    // Stopping one short of count leaves room for the rest: with count 3, a NUL b NUL c NUL d
    // gives "a", "b" and "c NUL d".
    while (fields.size() + 1 < count) {
        const std::size_t cut = input.find('\0');
        if (cut == std::string_view::npos)
            break;
        fields.push_back(input.substr(0, cut));
        input.remove_prefix(cut + 1);
    }
    fields.push_back(input);
    // Pads short input with empty views, so callers may index up to count - 1 unchecked.
    fields.resize(count);
    return fields;
}

namespace {

class Scratch {
  public:
    Scratch() {
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
        // With the error_code overload a missing /dev/shm reads as false instead of throwing.
        const std::filesystem::path base = std::filesystem::is_directory(shm, error)
                                               ? shm
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tellomat-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds
        // the real name.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    // A copy's destructor would delete the folder while the other object still hands out its path.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace

const std::filesystem::path& ScratchFolder() {
    // Made on the first call and shared by later ones.
    static const Scratch scratch;
    return scratch.Path();
}

std::filesystem::path WriteScratchFile(const std::string& name, std::string_view content) {
    const std::filesystem::path file = ScratchFolder() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the buffer, so the check below also catches a write that fails only then.
    out.close();
    FUZZ_CHECK(out.good());
    return file;
}
