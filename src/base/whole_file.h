// A file the program writes for the user (a PDF, a calendar, an address list), whole or not at
// all. A new or regular file is written beside the target and renamed over it once complete,
// so a crash or a full disk never leaves half a file where a whole one stood. A device, pipe
// or socket already at that path is written directly: renaming over it would replace the
// device itself with a plain file.
#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <memory>

class WholeFile {
 public:
  explicit WholeFile(const QString& path);
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  bool open();
  QIODevice& device();
  // Nothing of what was written takes the target's place.
  void cancel();
  // True when everything written reached the target.
  bool commit();
  QString errorString() const;

 private:
  std::unique_ptr<QSaveFile> replaced_;
  std::unique_ptr<QFile> direct_;
  bool cancelled_ = false;
};

// Whether `path` names something that is not a regular file nor a folder (a device, a pipe, a
// socket), following links.
bool isSpecialFile(const QString& path);
