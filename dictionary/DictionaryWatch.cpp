// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/DictionaryWatch.h"

#include <QString>

#include <filesystem>

namespace {

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

DictionaryWatch::DictionaryWatch(DictionaryFile& dictionary, QObject* parent)
    : QObject(parent), dictionary_(dictionary) {
    setObjectName(QStringLiteral("DictionaryWatch"));
    std::filesystem::path folder = dictionary_.Path().parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        watcher_.addPath(PathText(folder));
    WatchFile();
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &DictionaryWatch::FileNotice);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &DictionaryWatch::FolderNotice);
}

void DictionaryWatch::WatchFile() {
    std::error_code error;
    const QString file = PathText(dictionary_.Path());
    if (!watcher_.files().contains(file) && std::filesystem::exists(dictionary_.Path(), error))
        watcher_.addPath(file);
}

void DictionaryWatch::FileNotice() {
    // Written in place, or taken away: the system ends the watch of a file that is gone.
    WatchFile();
    dictionary_.FileChanged();
}

void DictionaryWatch::FolderNotice() {
    // Some file of the folder came, went, was renamed or written: the dictionary only matters
    // when its file is another now.
    WatchFile();
    dictionary_.FolderChanged();
}
