// Workout templates kept, replaced, renamed and deleted on each provider, by one workstation
// and by two at once.
#include <gtest/gtest.h>

#include <barrier>
#include <thread>

#include "base/messages.h"
#include "data/schema.h"
#include "data/sql.h"
#include "series/workout_templates.h"
#include "support/test_db.h"
#include "support/test_env.h"

namespace {

WorkoutRow row(const char* code, const char* series, const char* peso, int intervalo = 60,
               const char* obs = "") {
  WorkoutRow r;
  r.code = QString::fromLatin1(code);
  r.series = QString::fromLatin1(series);
  r.repeticoes = QStringLiteral("12");
  r.peso = QString::fromLatin1(peso);
  r.regulagem = QStringLiteral("BANCO 3");
  r.intervalo = qint16(intervalo);
  r.obs = QString::fromLatin1(obs);
  return r;
}

// What a template keeps of a row, to compare rows read back with rows saved.
QStringList prescription(const QList<WorkoutRow>& rows) {
  QStringList lines;
  for (const WorkoutRow& r : rows)
    lines << QStringList{r.code, r.series,    r.repeticoes,
                         r.peso, r.regulagem, QString::number(r.intervalo),
                         r.obs}
                 .join(QLatin1Char('|'));
  return lines;
}

class WorkoutTemplates : public testing::TestWithParam<Provider> {
 protected:
  void SetUp() override {
    testPrompter().clear();
    connection_ = database_.connect();
    db_ = connection_->database();
    QList<TableDef> tables;
    for (const char* name : {"Exercicios", "Modelos", "Modelos_Exercicios"})
      tables << *findTable(Database::Workout, QString::fromLatin1(name));
    const SchemaReport report = createMissingTables(db_, connection_->dialect(), tables);
    ASSERT_TRUE(report.ok()) << report.error.toStdString();
    for (const auto& [code, name, aparelho] : {std::tuple{"001", "SUPINO RETO", "010"},
                                               {"002", "ROSCA DIRETA", "040"},
                                               {"003", "LEG PRESS", "060"}})
      runSql(db_,
             QStringLiteral("INSERT INTO Exercicios (Codigo, Descricao, Tipo, Aparelho) VALUES "
                            "(?, ?, 'N', ?)"),
             {code, name, aparelho});
  }

  QList<TemplateEntry> listed() {
    const Result<QList<TemplateEntry>> entries = listTemplates(db_);
    EXPECT_TRUE(entries.ok());
    return entries.ok() ? *entries : QList<TemplateEntry>();
  }

  QStringList used(const QString& name) {
    const Result<QList<WorkoutRow>> rows = templateToUse(db_, name);
    EXPECT_TRUE(rows.ok()) << name.toStdString();
    return rows.ok() ? prescription(*rows) : QStringList();
  }

  TestDatabase database_{GetParam()};
  std::unique_ptr<Connection> connection_;
  QSqlDatabase db_;
  const QList<WorkoutRow> legs_{row("003", "4", "80 KG", 90, "LENTO"), row("002", "3", "10 KG")};
};

TEST_P(WorkoutTemplates, ASavedTemplateComesBackInOrderWithItsPrescriptionAndCatalogueNames) {
  ASSERT_TRUE(saveTemplate(db_, QStringLiteral("  PERNAS A "), legs_, TakenName::Refuse));
  ASSERT_TRUE(
      saveTemplate(db_, QStringLiteral("INICIANTE"), {row("001", "3", "")}, TakenName::Refuse));
  EXPECT_EQ(listed(), (QList<TemplateEntry>{{"INICIANTE", 1}, {"PERNAS A", 2}}));

  const Result<QList<WorkoutRow>> rows = templateToUse(db_, QStringLiteral("PERNAS A"));
  ASSERT_TRUE(rows.ok());
  EXPECT_EQ(prescription(*rows), prescription(legs_));
  EXPECT_EQ((*rows)[0].descricao, QStringLiteral("LEG PRESS"));
  EXPECT_EQ((*rows)[0].aparelho, QStringLiteral("060"));
  EXPECT_EQ((*rows)[1].ordem, 2);

  // A name is a value, never SQL.
  EXPECT_EQ(templateExists(db_, QStringLiteral("' OR ''='")), false);
  EXPECT_EQ(templateExists(db_, QStringLiteral("PERNAS A")), true);
}

TEST_P(WorkoutTemplates, RefusalsSayWhatIsWrongAndWriteNothing) {
  ASSERT_TRUE(saveTemplate(db_, QStringLiteral("PERNAS A"), legs_, TakenName::Refuse));
  ASSERT_TRUE(
      saveTemplate(db_, QStringLiteral("COSTAS"), {row("001", "3", "")}, TakenName::Refuse));
  const struct {
    const char* what;
    Outcome outcome;
    QString text;
    QString detail;
  } cases[] = {
      {"empty name", saveTemplate(db_, QStringLiteral("  "), legs_, TakenName::Refuse),
       Msg::DadoIncorreto, TemplateText::NomeDoModelo},
      {"empty workout", saveTemplate(db_, QStringLiteral("VAZIO"), {}, TakenName::Replace),
       TemplateText::TreinoSemExercicios, QString()},
      {"name taken",
       saveTemplate(db_, QStringLiteral("PERNAS A"), {row("001", "1", "")}, TakenName::Refuse),
       TemplateText::ModeloJaCadastrado, QStringLiteral("PERNAS A")},
      {"renamed onto another",
       renameTemplate(db_, QStringLiteral("COSTAS"), QStringLiteral("PERNAS A")),
       TemplateText::ModeloJaCadastrado, QStringLiteral("PERNAS A")},
      {"renamed to nothing", renameTemplate(db_, QStringLiteral("COSTAS"), QString()),
       Msg::DadoIncorreto, TemplateText::NomeDoModelo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.outcome.ok());
    EXPECT_EQ(c.outcome.failure().text, c.text);
    EXPECT_EQ(c.outcome.failure().detail, c.detail);
  }
  EXPECT_EQ(listed(), (QList<TemplateEntry>{{"COSTAS", 1}, {"PERNAS A", 2}}));
  EXPECT_EQ(used(QStringLiteral("PERNAS A")), prescription(legs_));
}

TEST_P(WorkoutTemplates, ReplacingRenamingAndDeletingAct) {
  ASSERT_TRUE(saveTemplate(db_, QStringLiteral("PERNAS A"), legs_, TakenName::Refuse));
  const QList<WorkoutRow> chest{row("001", "5", "40 KG", 120)};
  ASSERT_TRUE(saveTemplate(db_, QStringLiteral("PERNAS A"), chest, TakenName::Replace));
  EXPECT_EQ(used(QStringLiteral("PERNAS A")), prescription(chest));

  ASSERT_TRUE(renameTemplate(db_, QStringLiteral("PERNAS A"), QStringLiteral("PEITO")));
  EXPECT_EQ(listed(), (QList<TemplateEntry>{{"PEITO", 1}}));
  EXPECT_EQ(used(QStringLiteral("PEITO")), prescription(chest));

  ASSERT_TRUE(deleteTemplate(db_, QStringLiteral("PEITO")));
  EXPECT_TRUE(listed().isEmpty());
  EXPECT_EQ(scalarSql(db_, QStringLiteral("SELECT COUNT(*) FROM Modelos_Exercicios")).toInt(), 0);
  const Result<QList<WorkoutRow>> gone = templateToUse(db_, QStringLiteral("PEITO"));
  ASSERT_FALSE(gone.ok());
  EXPECT_EQ(gone.failure().text, TemplateText::ModeloNaoCadastrado);
}

TEST_P(WorkoutTemplates, ARenameOrDeleteOfATemplateDeletedElsewhereIsNotDone) {
  ASSERT_TRUE(saveTemplate(db_, QStringLiteral("PERNAS A"), legs_, TakenName::Refuse));
  std::unique_ptr<Connection> other = database_.connect(QStringLiteral("outra"));
  ASSERT_TRUE(deleteTemplate(other->database(), QStringLiteral("PERNAS A")));
  for (const Outcome& outcome :
       {renameTemplate(db_, QStringLiteral("PERNAS A"), QStringLiteral("PERNAS B")),
        deleteTemplate(db_, QStringLiteral("PERNAS A"))}) {
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.failure().text, Msg::GravandoNaTabela);
    EXPECT_EQ(outcome.failure().detail,
              QStringLiteral("Modelos\rO modelo PERNAS A foi excluído em outra estação."));
  }
  EXPECT_TRUE(listed().isEmpty());
}

TEST_P(WorkoutTemplates, AnExerciseThatLeftTheCatalogueRefusesTheTemplate) {
  ASSERT_TRUE(saveTemplate(db_, QStringLiteral("PERNAS A"),
                           {row("003", "4", ""), row("001", "3", ""), row("002", "3", "")},
                           TakenName::Refuse));
  runSql(db_, QStringLiteral("DELETE FROM Exercicios WHERE Codigo IN ('001', '002')"));
  const Result<QList<WorkoutRow>> rows = templateToUse(db_, QStringLiteral("PERNAS A"));
  ASSERT_FALSE(rows.ok());
  EXPECT_EQ(rows.failure().text, QStringLiteral("Exercício fora do cadastro !"));
  EXPECT_EQ(rows.failure().detail, QStringLiteral("001, 002"));
}

TEST_P(WorkoutTemplates, AReplacementThatFailsKeepsTheOldRowsWhole) {
  ASSERT_TRUE(saveTemplate(db_, QStringLiteral("PERNAS A"), legs_, TakenName::Refuse));
  failWritesOf(db_, GetParam(), QStringLiteral("Modelos_Exercicios"),
               QStringLiteral("NEW.Codigo_exercicio = '001'"));
  const Outcome saved =
      saveTemplate(db_, QStringLiteral("PERNAS A"), {row("002", "1", ""), row("001", "1", "")},
                   TakenName::Replace);
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.failure().text, Msg::GravandoNaTabela);
  EXPECT_EQ(saved.failure().detail, QStringLiteral("Modelos_Exercicios"));
  EXPECT_EQ(used(QStringLiteral("PERNAS A")), prescription(legs_));
}

// Two instructors saving a workout under the same new name at the same moment: one template
// is kept, with the rows of one of them only, and the other is told the name is taken.
TEST_P(WorkoutTemplates, TwoWorkstationsSavingTheSameNewNameKeepOneTemplate) {
  const int trials = GetParam() == Provider::PostgreSQL ? 30 : 10;
  const QList<WorkoutRow> mine[2] = {legs_, {row("001", "5", "40 KG"), row("003", "2", "")}};
  std::barrier together(2);
  int kept[2] = {0, 0};
  QStringList told[2];
  auto workstation = [&](int n) {
    std::unique_ptr<Connection> own = database_.connect(QStringLiteral("modelo%1").arg(n));
    for (int t = 0; t < trials; ++t) {
      together.arrive_and_wait();
      const Outcome saved = saveTemplate(own->database(), QStringLiteral("MODELO %1").arg(t),
                                         mine[n], TakenName::Refuse);
      if (saved.ok())
        ++kept[n];
      else
        told[n] << saved.failure().text;
    }
  };
  std::thread a(workstation, 0);
  std::thread b(workstation, 1);
  a.join();
  b.join();
  EXPECT_EQ(kept[0] + kept[1], trials);
  const QStringList refused = told[0] + told[1];
  EXPECT_EQ(refused.count(TemplateText::ModeloJaCadastrado), trials)
      << refused.join(QStringLiteral(", ")).toStdString();
  const QList<TemplateEntry> entries = listed();
  ASSERT_EQ(entries.size(), trials);
  for (const TemplateEntry& entry : entries) {
    const QStringList rows = used(entry.nome);
    EXPECT_TRUE(rows == prescription(mine[0]) || rows == prescription(mine[1]))
        << entry.nome.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Providers, WorkoutTemplates, testing::ValuesIn(testProviders()),
                         providerTestName);

}  // namespace
