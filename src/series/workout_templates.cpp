#include "series/workout_templates.h"

#include <QSqlQuery>

#include "base/messages.h"
#include "data/sql.h"
#include "series/series_store.h"

namespace {

const QString kModelos = QStringLiteral("Modelos");
const QString kModelosExercicios = QStringLiteral("Modelos_Exercicios");

// Every write of templates takes this one turn: a save, a rename and a delete each look at
// names before they write, and two workstations must not both find a name free.
const QString kTurn = QStringLiteral("modelos");

// A write that finds the names not as the instructor saw them: nothing is written.
struct Refused {
  Failure failure;
};

Failure deletedElsewhere(const QString& name) {
  return {Msg::GravandoNaTabela,
          QStringLiteral("Modelos\rO modelo %1 foi excluído em outra estação.").arg(name),
          QStringLiteral("Modelos: modelo %1 excluído em outra estação").arg(name)};
}

// `work` in one transaction, in the templates' turn; a refusal rolls it back and is returned.
Outcome writeTemplates(const QSqlDatabase& db, const std::function<void(QString& table)>& work) {
  try {
    return writeTablesInTransaction(db, kModelos, [&](QString& table) {
      waitForTurn(db, kTurn);
      work(table);
    });
  } catch (const Refused& refused) {
    return refused.failure;
  }
}

QVariant templateId(const QSqlDatabase& db, const QString& name) {
  return scalarSql(db, QStringLiteral("SELECT ID FROM Modelos WHERE NOME = ?"), {name});
}

std::optional<Failure> refusedName(const QString& name) {
  if (name.isEmpty()) return Failure{Msg::DadoIncorreto, TemplateText::NomeDoModelo, {}};
  return std::nullopt;
}

QString cleanName(const QString& name) {
  return name.trimmed().left(kTemplateNameWidth);
}

}  // namespace

Result<QList<TemplateEntry>> listTemplates(const QSqlDatabase& workoutDb) {
  try {
    QSqlQuery query =
        runSql(workoutDb, QStringLiteral("SELECT m.NOME, COUNT(e.ID) FROM Modelos m LEFT JOIN "
                                         "Modelos_Exercicios e ON e.MODELO = m.ID GROUP BY "
                                         "m.ID, m.NOME ORDER BY m.NOME"));
    QList<TemplateEntry> entries;
    while (query.next())
      entries << TemplateEntry{query.value(0).toString(), query.value(1).toInt()};
    return entries;
  } catch (const SqlError& e) {
    return Failure{Msg::AberturaDeTabela, kModelos, e.text()};
  }
}

Result<bool> templateExists(const QSqlDatabase& workoutDb, const QString& name) {
  try {
    return templateId(workoutDb, cleanName(name)).isValid();
  } catch (const SqlError& e) {
    return Failure{Msg::AberturaDeTabela, kModelos, e.text()};
  }
}

Result<QList<WorkoutRow>> templateToUse(const QSqlDatabase& workoutDb, const QString& name) {
  QList<WorkoutRow> rows;
  try {
    QSqlQuery query = runSql(
        workoutDb,
        QStringLiteral("SELECT r.Codigo_exercicio, r.Series, r.Repeticoes, r.Peso, r.REGULAGEM, "
                       "r.Intervalo, r.Obs, e.Descricao, e.Aparelho FROM Modelos m JOIN "
                       "Modelos_Exercicios r ON r.MODELO = m.ID LEFT JOIN Exercicios e ON "
                       "e.Codigo = r.Codigo_exercicio WHERE m.NOME = ? ORDER BY r.Ordem, r.ID"),
        {cleanName(name)});
    while (query.next()) {
      WorkoutRow row;
      row.code = query.value(0).toString();
      row.series = query.value(1).toString();
      row.repeticoes = query.value(2).toString();
      row.peso = query.value(3).toString();
      row.regulagem = query.value(4).toString();
      row.intervalo = qint16(query.value(5).toInt());
      row.obs = query.value(6).toString();
      row.descricao = query.value(7).toString();
      row.aparelho = query.value(8).toString();
      row.ordem = qint16(rows.size() + 1);
      rows << row;
    }
  } catch (const SqlError& e) {
    return Failure{Msg::AberturaDeTabela, kModelosExercicios, e.text()};
  }
  // A template is never saved empty: no rows means no template.
  if (rows.isEmpty()) return Failure{TemplateText::ModeloNaoCadastrado, cleanName(name), {}};
  if (std::optional<Failure> gone = exercisesOutOfCatalogue(rows)) return *gone;
  return rows;
}

Outcome saveTemplate(const QSqlDatabase& workoutDb, const QString& name,
                     const QList<WorkoutRow>& rows, TakenName taken) {
  const QString nome = cleanName(name);
  if (std::optional<Failure> refused = refusedName(nome)) return *refused;
  if (rows.isEmpty()) return Failure{TemplateText::TreinoSemExercicios, {}, {}};
  return writeTemplates(workoutDb, [&](QString& table) {
    table = kModelos;
    QVariant id = templateId(workoutDb, nome);
    if (id.isValid()) {
      if (taken == TakenName::Refuse) throw Refused{{TemplateText::ModeloJaCadastrado, nome, {}}};
      table = kModelosExercicios;
      runSql(workoutDb, QStringLiteral("DELETE FROM Modelos_Exercicios WHERE MODELO = ?"), {id});
    } else {
      runSql(workoutDb, QStringLiteral("INSERT INTO Modelos (NOME) VALUES (?)"), {nome});
      id = templateId(workoutDb, nome);
    }
    table = kModelosExercicios;
    for (int i = 0; i < rows.size(); ++i) {
      const WorkoutRow& row = rows[i];
      runPrepared(workoutDb,
                  QStringLiteral("INSERT INTO Modelos_Exercicios (MODELO, Ordem, "
                                 "Codigo_exercicio, Series, Repeticoes, Peso, REGULAGEM, "
                                 "Intervalo, Obs) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, i + 1, row.code, row.series, row.repeticoes, row.peso, row.regulagem,
                   int(row.intervalo), row.obs});
    }
  });
}

Outcome renameTemplate(const QSqlDatabase& workoutDb, const QString& from, const QString& to) {
  const QString nome = cleanName(to);
  if (std::optional<Failure> refused = refusedName(nome)) return *refused;
  return writeTemplates(workoutDb, [&](QString&) {
    if (nome != from && templateId(workoutDb, nome).isValid())
      throw Refused{{TemplateText::ModeloJaCadastrado, nome, {}}};
    const QSqlQuery renamed = runSql(
        workoutDb, QStringLiteral("UPDATE Modelos SET NOME = ? WHERE NOME = ?"), {nome, from});
    if (renamed.numRowsAffected() == 0) throw Refused{deletedElsewhere(from)};
  });
}

Outcome deleteTemplate(const QSqlDatabase& workoutDb, const QString& name) {
  return writeTemplates(workoutDb, [&](QString& table) {
    const QVariant id = templateId(workoutDb, name);
    if (!id.isValid()) throw Refused{deletedElsewhere(name)};
    table = kModelosExercicios;
    runSql(workoutDb, QStringLiteral("DELETE FROM Modelos_Exercicios WHERE MODELO = ?"), {id});
    table = kModelos;
    runSql(workoutDb, QStringLiteral("DELETE FROM Modelos WHERE ID = ?"), {id});
  });
}
