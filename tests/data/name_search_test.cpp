#include "data/name_search.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>

#include "data/paged_table_model.h"
#include "data/schema.h"
#include "data/sql.h"
#include "support/test_db.h"

namespace {

TEST(NameSearchForm, FoldsAccentsCaseAndPunctuation) {
  const struct {
    const char* typed;
    const char* form;
  } cases[] = {
      {"José da Silva-Lima", "JOSE DA SILVA LIMA"},
      {"  conceição   ", "CONCEICAO"},
      {"D'ÁVILA", "D AVILA"},
      {"Ñuñez Ýbarra Ç", "NUNEZ YBARRA C"},
      {"ana2 3", "ANA2 3"},
      {"'; DROP TABLE Alunos; --", "DROP TABLE ALUNOS"},
      {"...", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nameSearchForm(QString::fromUtf8(c.typed)), QString::fromUtf8(c.form)) << c.typed;
  EXPECT_EQ(nameSearchWords(QStringLiteral("silva ana SILVA")),
            (QStringList{QStringLiteral("SILVA"), QStringLiteral("ANA")}));
}

// The engines fold by the same table the program does: every letter it maps comes out as
// nameSearchForm reads it.
TEST(NameSearchForm, FoldingTableAgreesWithTheForm) {
  const Folding& folding = nameSearchFolding();
  ASSERT_EQ(folding.from.size(), folding.to.size());
  for (int i = 0; i < folding.from.size(); ++i)
    EXPECT_EQ(nameSearchForm(folding.from.mid(i, 1)), nameSearchForm(folding.to.mid(i, 1)))
        << folding.from.mid(i, 1).toStdString();
}

const char* const kNames[] = {
    "JOSÉ DA SILVA",          // 1
    "MARIA JOSEFA SOUZA",     // 2
    "ANA SOUZA LIMA",         // 3
    "CONCEIÇÃO APARECIDA",    // 4
    "JOAO CONCEICAO",         // 5
    "PEDRO D'ÁVILA",          // 6
    "SILVANA COSTA",          // 7
    "BRUNO LIMA-FILHO",       // 8
    "Ana Beatriz da Costa",   // 9
};

// The member table of a workout database (with the search's index) and a plain copy of it
// without one, as the gym-management database would have: both must find the same members.
class NameSearchTest : public testing::TestWithParam<Provider> {
 protected:
  void SetUp() override {
    connection_ = database_.connect();
    db_ = connection_->database();
    const TableDef* alunos = findTable(Database::Workout, QStringLiteral("Alunos"));
    ASSERT_TRUE(createMissingTables(db_, dialect(), QList<TableDef>{*alunos}).ok());
    ASSERT_EQ(addNameSearchIndexes(db_, dialect()), 1);
    runSql(db_, QStringLiteral("CREATE TABLE ALUNOSATIVOS (MATRICULA VARCHAR(10), NOME "
                               "VARCHAR(35))"));
    int n = 0;
    for (const char* name : kNames) add(++n, QString::fromUtf8(name));
  }

  const Dialect& dialect() const { return connection_->dialect(); }

  void add(int n, const QString& name) {
    for (const QString& table : {QStringLiteral("Alunos"), QStringLiteral("ALUNOSATIVOS")})
      runSql(db_, QStringLiteral("INSERT INTO %1 (MATRICULA, NOME) VALUES (?, ?)").arg(table),
             {QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')), name});
  }

  // The registration numbers (without the zeros) the search lists, in the list's order.
  QStringList found(const QString& table, const QString& typed) {
    NameSearch search(db_, dialect(), table, QStringLiteral("NOME"), QStringLiteral("MATRICULA"));
    PagedTableModel model(db_, dialect(), table,
                          {{QStringLiteral("MATRICULA"), QStringLiteral("Matrícula")}},
                          {QStringLiteral("MATRICULA")});
    EXPECT_TRUE(model.refresh());
    EXPECT_TRUE(model.narrow(search.rowsMatching(typed))) << model.lastError().toStdString();
    QStringList numbers;
    for (int row = 0; row < model.rowCount(); ++row)
      numbers << QString::number(
          model.record(row).value(QStringLiteral("MATRICULA")).toString().toInt());
    return numbers;
  }

  TestDatabase database_{GetParam()};
  std::unique_ptr<Connection> connection_;
  QSqlDatabase db_;
};

TEST_P(NameSearchTest, FindsEveryWordAtTheStartOfAnyWordOfTheName) {
  const struct {
    const char* typed;
    const char* expected;  // registration numbers, in registration order
  } cases[] = {
      {"jose", "1 2"},                // a word's beginning, accents and case ignored
      {"silva jose", "1"},            // two words in either order
      {"JOSÉ SILVA", "1"},
      {"souza", "2 3"},               // a word in the middle of the name
      {"da", "1 9"},
      {"conceicao", "4 5"},           // stored with and without accents
      {"CONCEIÇÃO", "4 5"},
      {"avila", "6"},                 // after an apostrophe
      {"d avila", "6"},
      {"filho", "8"},                 // after a hyphen
      {"ilva", ""},                   // inside a word is not a word's beginning
      {"silva lima", ""},             // every word must be there
      {"silva costa", "7"},           // SILVANA begins with SILVA
      {"ana costa", "9"},
      {"an", "3 9"},
      {"' OR 1=1 --", ""},
      {"\" OR \"", ""},
  };
  for (const QString& table : {QStringLiteral("Alunos"), QStringLiteral("ALUNOSATIVOS")})
    for (const auto& c : cases)
      EXPECT_EQ(found(table, QString::fromUtf8(c.typed)).join(QLatin1Char(' ')),
                QString::fromUtf8(c.expected))
          << table.toStdString() << ": " << c.typed;
}

TEST_P(NameSearchTest, TheIndexFollowsEveryWrite) {
  add(10, QStringLiteral("RITA BARBOSA"));
  runSql(db_, QStringLiteral("UPDATE Alunos SET NOME = 'JOSÉ FERREIRA' WHERE MATRICULA = ?"),
         {QStringLiteral("0000000001")});
  runSql(db_, QStringLiteral("DELETE FROM Alunos WHERE MATRICULA = ?"),
         {QStringLiteral("0000000002")});
  EXPECT_EQ(found(QStringLiteral("Alunos"), QStringLiteral("barbosa")), QStringList{"10"});
  EXPECT_EQ(found(QStringLiteral("Alunos"), QStringLiteral("jose")), QStringList{"1"});
  EXPECT_EQ(found(QStringLiteral("Alunos"), QStringLiteral("ferreira")), QStringList{"1"});
  EXPECT_TRUE(found(QStringLiteral("Alunos"), QStringLiteral("silva jose")).isEmpty());
}

// More matches than a page: the list reads on as the grid reaches its end, and counts them
// once it gets there.
TEST_P(NameSearchTest, AListLongerThanAPageReadsOnToTheLastMatch) {
  {
    Transaction transaction(db_);
    for (int n = 100; n < 1100; ++n)
      add(n, n % 2 ? QStringLiteral("CARLOS PEREIRA %1").arg(n) : QStringLiteral("CARLA %1").arg(n));
    transaction.commit();
  }
  NameSearch search(db_, dialect(), QStringLiteral("Alunos"), QStringLiteral("NOME"),
                    QStringLiteral("MATRICULA"));
  EXPECT_TRUE(search.indexed());
  PagedTableModel model(db_, dialect(), QStringLiteral("Alunos"),
                        {{QStringLiteral("MATRICULA"), QStringLiteral("Matrícula")}},
                        {QStringLiteral("MATRICULA")});
  ASSERT_TRUE(model.narrow(search.rowsMatching(QStringLiteral("pereira carl"))));
  EXPECT_LT(model.rowCount(), 500);  // the first page, not the whole list
  QStringList seen;
  for (int row = 0; row < model.rowCount(); ++row) {
    seen << model.record(row).value(QStringLiteral("MATRICULA")).toString();
    QCoreApplication::processEvents();  // the count, once taken, comes into view
  }
  ASSERT_EQ(seen.size(), 500);
  EXPECT_EQ(seen.first(), QStringLiteral("0000000101"));
  EXPECT_EQ(seen.last(), QStringLiteral("0000001099"));
  EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), 500);

  ASSERT_TRUE(model.narrow(std::nullopt));
  EXPECT_EQ(model.rowCount(), 1009);
}

// A database made before the search existed gets its index at the next upkeep, once.
TEST_P(NameSearchTest, AnOlderDatabaseGetsTheIndexOnce) {
  const QString funcionarios = QStringLiteral("Funcionarios");
  ASSERT_TRUE(createMissingTables(db_, dialect(),
                                  QList<TableDef>{*findTable(Database::Workout, funcionarios)})
                  .ok());
  runSql(db_, QStringLiteral("INSERT INTO Funcionarios (MATRICULA, NOME) VALUES "
                             "('0000000001', 'ÉRICA GONÇALVES')"));
  EXPECT_FALSE(dialect().hasNameIndex(db_, funcionarios, QStringLiteral("NOME")));
  {
    Transaction transaction(db_);
    EXPECT_EQ(addNameSearchIndexes(db_, dialect()), 1);
    transaction.commit();
  }
  EXPECT_TRUE(dialect().hasNameIndex(db_, funcionarios, QStringLiteral("NOME")));
  EXPECT_EQ(addNameSearchIndexes(db_, dialect()), 0);
  EXPECT_EQ(found(funcionarios, QStringLiteral("goncalves erica")), QStringList{"1"});
}

INSTANTIATE_TEST_SUITE_P(Providers, NameSearchTest, testing::ValuesIn(testProviders()),
                         providerTestName);

}  // namespace
