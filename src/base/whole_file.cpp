#include "base/whole_file.h"

#include <sys/stat.h>

bool isSpecialFile(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
  return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

WholeFile::WholeFile(const QString& path) {
  if (isSpecialFile(path))
    direct_ = std::make_unique<QFile>(path);
  else
    replaced_ = std::make_unique<QSaveFile>(path);
}

bool WholeFile::open() {
  if (direct_) return direct_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  return replaced_->open(QIODevice::WriteOnly);
}

QIODevice& WholeFile::device() {
  if (direct_) return *direct_;
  return *replaced_;
}

void WholeFile::cancel() {
  cancelled_ = true;
  if (replaced_) replaced_->cancelWriting();
}

bool WholeFile::commit() {
  if (replaced_) return replaced_->commit();
  const bool written = direct_->error() == QFileDevice::NoError;
  direct_->close();
  return !cancelled_ && written && direct_->error() == QFileDevice::NoError;
}

QString WholeFile::errorString() const {
  return direct_ ? direct_->errorString() : replaced_->errorString();
}
