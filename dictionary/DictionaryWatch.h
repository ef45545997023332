// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/DictionaryFile.h"

#include <QFileSystemWatcher>
#include <QObject>

// Tells the dictionary when its file has changed, whoever changed it, so that the next
// translation sees the change: the system's notice of a change of the file, or of its folder
// (a program that saves atomically puts a new file in place of the old one, which the file's
// own watch does not follow). Nothing is polled: the program sleeps while nothing changes.
class DictionaryWatch : public QObject {
    Q_OBJECT
  public:
    explicit DictionaryWatch(DictionaryFile& dictionary, QObject* parent = nullptr);

  private:
    void FileNotice();
    void FolderNotice();
    void WatchFile();

    DictionaryFile& dictionary_;
    QFileSystemWatcher watcher_;
};
