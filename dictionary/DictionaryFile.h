// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/DictionaryEntries.h"

#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>

// The one section of the dictionary file. Section names match without regard to letter case,
// so this finds the "[words]" header the dictionary editor writes as well.
inline constexpr std::string_view DictionarySection = "Words";

// The word dictionary "Tellomat.Dic": a profile file with the section "words", one entry per
// word. Its entries are parsed once and kept; a look-up never looks at the file itself.
//
// - The first look-up parses the file, on the thread that asks, unless a parse was started
//   before (the command line works this way: it has no watcher).
// - FileChanged() parses the file again on the dictionary's own thread. The window layer calls
//   it at start and whenever its file watcher sees the file change, so that no window waits
//   for a parse in the user's way.
// - This program's own writes are parsed as written; the next look-up sees them.
// A look-up made while a parse is in progress or asked for waits for it, and so always gets
// the newest state.
class DictionaryFile {
  public:
    explicit DictionaryFile(std::filesystem::path file);
    ~DictionaryFile();
    DictionaryFile(const DictionaryFile&) = delete;
    DictionaryFile& operator=(const DictionaryFile&) = delete;

    // The key's value without blanks around it. A key present with an empty value reads as "",
    // a missing file, section or key as the default. Values come back whole.
    [[nodiscard]] std::string ReadDictionaryEntry(std::string_view section, std::string_view key,
                                                  std::string_view defaultValue) const;

    // The entries as the file holds them now, for a caller that makes many look-ups (the
    // translator): they stay as they are while the caller holds them.
    [[nodiscard]] std::shared_ptr<const DictionaryEntries> Entries() const;

    // Creates or replaces the entry; line breaks in the value are removed. Returns false when
    // the write was refused (a key with "=" or a line break, say) or failed; the file is then
    // unchanged.
    [[nodiscard]] bool WriteDictionaryEntry(std::string_view section, std::string_view key,
                                            std::string_view value);

    // Replaces the whole file, as the dictionary editor saves it. False when it failed; the old
    // file is then unchanged.
    [[nodiscard]] bool WriteWholeFile(std::string_view content);

    [[nodiscard]] const std::filesystem::path& Path() const { return file_; }

    // The file may have changed: it is parsed again on the dictionary's thread.
    void FileChanged();
    // Something in the file's folder has changed: the file is parsed again when it is another
    // file now than the one last read (a new file put in its place, or none).
    void FolderChanged();

    // Called each time a new state of the file is in place, on the thread that parsed it (the
    // dictionary's own thread, mostly): a window posts the notice to its own thread. A listener
    // is never called after RemoveListener has returned.
    using Listener = std::function<void()>;
    int AddListener(Listener listener);
    void RemoveListener(int id);

    // What tells one state of the file from another without reading it.
    struct FileStamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const FileStamp& other) const;
    };
    // The file's stamp as it is now; nothing while the file is missing.
    [[nodiscard]] std::optional<FileStamp> Stamp() const;

  private:
    // What the next parse reads: the file, or the bytes this program has just written to it.
    struct Parse {
        std::optional<std::string> written;
    };

    [[nodiscard]] std::shared_ptr<const DictionaryEntries> Parsed(Parse parse) const;
    void ParseAsked(Parse parse, std::optional<FileStamp> writtenStamp = std::nullopt);
    void Publish(std::unique_lock<std::mutex>& lock,
                 std::shared_ptr<const DictionaryEntries> entries) const;
    // Parses what was asked for, with the lock held on entry and on return.
    void ParseTheAskedOne(std::unique_lock<std::mutex>& lock) const;
    void RunParses();

    std::filesystem::path file_;

    mutable std::mutex mutex_;
    mutable std::condition_variable stateChanged_;
    mutable std::optional<Parse> asked_ = Parse{}; // the first look-up reads the file
    mutable bool parsing_ = false;
    mutable std::shared_ptr<const DictionaryEntries> entries_;
    mutable std::optional<FileStamp> readStamp_; // of the file as the newest parse read it
    bool stopping_ = false;
    std::thread parser_;

    mutable std::mutex listenersMutex_;
    std::map<int, Listener> listeners_;
    int nextListener_ = 0;
};
