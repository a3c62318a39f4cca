// Files written whole: a regular file is replaced only by a complete new one; a pipe (or a
// device) at the path is written through and stays what it is.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <thread>

#include "base/whole_file.h"

namespace {

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(WholeFile, ARegularFileIsReplacedOnlyByACompleteOne) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ficha.pdf"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo");
  }
  {
    WholeFile cancelled(path);
    ASSERT_TRUE(cancelled.open());
    cancelled.device().write("metade");
    cancelled.cancel();
    EXPECT_FALSE(cancelled.commit());
  }
  EXPECT_EQ(contents(path), QByteArray("antigo"));
  WholeFile written(path);
  ASSERT_TRUE(written.open());
  written.device().write("novo");
  EXPECT_TRUE(written.commit());
  EXPECT_EQ(contents(path), QByteArray("novo"));
  EXPECT_FALSE(isSpecialFile(path));
  EXPECT_FALSE(isSpecialFile(dir.path()));
  EXPECT_FALSE(isSpecialFile(dir.filePath(QStringLiteral("nao-existe"))));
}

TEST(WholeFile, APipeIsWrittenThroughAndStaysAPipe) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("saida"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  ASSERT_TRUE(isSpecialFile(path));
  QByteArray received;
  std::thread reader([&] {
    QFile pipe(path);
    if (pipe.open(QIODevice::ReadOnly)) received = pipe.readAll();
  });
  WholeFile out(path);
  ASSERT_TRUE(out.open());
  out.device().write("%PDF-1.4 ficha");
  EXPECT_TRUE(out.commit());
  reader.join();
  EXPECT_EQ(received, QByteArray("%PDF-1.4 ficha"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
