#include "data/name_search.h"

#include <QSqlQuery>
#include <algorithm>

#include "data/schema.h"
#include "data/sql.h"

QString nameSearchForm(const QString& text) {
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  QString folded;
  folded.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    if (c.category() == QChar::Mark_NonSpacing) continue;  // the accent of the letter before
    folded += c.isLetterOrNumber() ? c.toUpper() : QChar(QLatin1Char(' '));
  }
  return folded.simplified();
}

QStringList nameSearchWords(const QString& typed) {
  QStringList words = nameSearchForm(typed).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  words.removeDuplicates();
  return words;
}

bool nameHasWords(const QString& name, const QStringList& words) {
  const QStringList nameWords = nameSearchForm(name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  return std::all_of(words.begin(), words.end(), [&](const QString& word) {
    return std::any_of(nameWords.begin(), nameWords.end(),
                       [&](const QString& n) { return n.startsWith(word); });
  });
}

const Folding& nameSearchFolding() {
  // The accented letters of Portuguese and its neighbours, in both cases, and the punctuation
  // names are written with. What the engines fold by this table they read as nameSearchForm
  // reads it.
  static const Folding folding = [] {
    const QList<std::pair<QString, QChar>> groups{
        {QStringLiteral("ÁÀÂÃÄÅ"), QLatin1Char('A')}, {QStringLiteral("ÉÈÊË"), QLatin1Char('E')},
        {QStringLiteral("ÍÌÎÏ"), QLatin1Char('I')},   {QStringLiteral("ÓÒÔÕÖ"), QLatin1Char('O')},
        {QStringLiteral("ÚÙÛÜ"), QLatin1Char('U')},   {QStringLiteral("Ç"), QLatin1Char('C')},
        {QStringLiteral("Ñ"), QLatin1Char('N')},      {QStringLiteral("Ý"), QLatin1Char('Y')},
    };
    Folding f;
    for (const auto& [letters, plain] : groups) {
      f.from += letters + letters.toLower();
      f.to += QString(letters.size(), plain) + QString(letters.size(), plain.toLower());
    }
    const QString punctuation = QStringLiteral(".,;:'\"`´^~-/()&");
    f.from += punctuation;
    f.to += QString(punctuation.size(), QLatin1Char(' '));
    return f;
  }();
  return folding;
}

const QList<NameSearchTable>& nameSearchTables() {
  static const QList<NameSearchTable> tables{
      {QStringLiteral("Alunos"), QStringLiteral("NOME"), QStringLiteral("MATRICULA")},
      {QStringLiteral("Funcionarios"), QStringLiteral("NOME"), QStringLiteral("MATRICULA")},
  };
  return tables;
}

NameSearch::NameSearch(const QSqlDatabase& db, const Dialect& dialect, const QString& table,
                       const QString& nameColumn, const QString& key)
    : dialect_(dialect), table_(table), nameColumn_(nameColumn), key_(key) {
  try {
    indexed_ = dialect.hasNameSearchColumn(db, table, nameColumn);
  } catch (const SqlError&) {
    indexed_ = false;  // read through: slower, never wrong
  }
}

std::optional<SqlSource> NameSearch::rowsMatching(const QString& typed) const {
  const QStringList words = nameSearchWords(typed);
  if (words.isEmpty()) return std::nullopt;
  return dialect_.nameSearchSql(table_, nameColumn_, key_, words, indexed_);
}

int addNameSearchIndexes(const QSqlDatabase& db, const Dialect& dialect) {
  const QStringList tables = existingTables(db, dialect);
  int added = 0;
  for (const NameSearchTable& t : nameSearchTables()) {
    if (!tables.contains(t.table.toLower())) continue;
    if (dialect.hasNameIndex(db, t.table, t.nameColumn)) continue;
    dialect.addNameIndex(db, t.table, t.nameColumn, t.key);
    ++added;
  }
  return added;
}
