// Finding people by any part of their name: every word typed begins some word of the name, in
// any order, accents and case ignored ("silva jose" finds "JOSÉ DA SILVA"). The member and staff
// tables of the workout database keep an index made for it on each engine, created with them and
// added by the start-up upkeep to an older database; any other table (the gym-management
// database's, the exercise catalogue) is searched the same way by reading it through.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/dialect.h"

// The text as the search compares it: accents dropped, upper case, anything but letters and
// digits read as a blank, blanks single ("José da Silva-Lima" → "JOSE DA SILVA LIMA").
QString nameSearchForm(const QString& text);

// The words of what was typed, in that form, each once.
QStringList nameSearchWords(const QString& typed);

// Whether every one of `words` (as nameSearchWords gives them) begins some word of `name`: the
// search anywhere in a name, for a list already in memory.
bool nameHasWords(const QString& name, const QStringList& words);

// A letter and the letter the search reads it as; punctuation is read as a blank. The engines
// fold names with this very table, so the typed words and the stored names meet.
struct Folding {
  QString from;
  QString to;
};
const Folding& nameSearchFolding();

// A table whose name column the workout database indexes for this search.
struct NameSearchTable {
  QString table;
  QString nameColumn;
  QString key;
};
const QList<NameSearchTable>& nameSearchTables();

// The search over one table on one connection: whether the table has its index is asked once,
// when the list opens.
class NameSearch {
 public:
  NameSearch(const QSqlDatabase& db, const Dialect& dialect, const QString& table,
             const QString& nameColumn, const QString& key);

  bool indexed() const { return indexed_; }
  // The rows whose name has every word of `typed` (see nameSearchWords), in registration order;
  // nothing when no word was typed.
  std::optional<SqlSource> rowsMatching(const QString& typed) const;

 private:
  const Dialect& dialect_;
  QString table_;
  QString nameColumn_;
  QString key_;
  bool indexed_ = false;
};

// Gives each table of nameSearchTables() that lacks it its index, filled from the rows there
// are, inside the caller's transaction. Returns how many tables got one. Throws SqlError when an
// index cannot be made.
int addNameSearchIndexes(const QSqlDatabase& db, const Dialect& dialect);
