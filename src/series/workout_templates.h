// Workout templates: a strength workout's prescription kept under a name the instructor gives
// it ("Iniciante A", "Hipertrofia A"), so any member's letter can start from it instead of
// being picked exercise by exercise. Every workstation of the gym sees the same templates.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "base/failure.h"
#include "series/workout_model.h"

namespace TemplateText {
inline const QString NomeDoModelo = QStringLiteral("Nome do Modelo");
inline const QString ModeloJaCadastrado = QStringLiteral("Modelo já cadastrado !");
inline const QString DesejaSubstituirModelo =
    QStringLiteral("Modelo já cadastrado ! Deseja substituir ?");
inline const QString DesejaExcluirModelo = QStringLiteral("Deseja excluir o modelo ?");
inline const QString ModeloGravado = QStringLiteral("Modelo gravado !");
inline const QString ModeloNaoCadastrado = QStringLiteral("Modelo não cadastrado !");
inline const QString NenhumModelo = QStringLiteral("Nenhum modelo cadastrado !");
inline const QString TreinoSemExercicios =
    QStringLiteral("Nenhum exercício no treino para salvar como modelo !");
}  // namespace TemplateText

// The longest name a template can have (Modelos.NOME).
inline constexpr int kTemplateNameWidth = 30;

// One line of the template list.
struct TemplateEntry {
  QString nome;
  int exercicios = 0;
  friend bool operator==(const TemplateEntry&, const TemplateEntry&) = default;
};

// The templates by name, each with how many exercises it holds.
Result<QList<TemplateEntry>> listTemplates(const QSqlDatabase& workoutDb);

// Whether a template of that name exists (the question before replacing it).
Result<bool> templateExists(const QSqlDatabase& workoutDb, const QString& name);

// The template's rows in order, each with its exercise's name and equipment from the
// catalogue, ready to come into a letter as copied rows do. "Modelo não cadastrado !" when
// it is gone; "Exercício fora do cadastro !" with the codes when an exercise left the catalogue.
Result<QList<WorkoutRow>> templateToUse(const QSqlDatabase& workoutDb, const QString& name);

// What saving under a name that is taken does: refuse ("Modelo já cadastrado !"), or replace
// that template's rows (the instructor said so).
enum class TakenName { Refuse, Replace };

// Keeps the rows (code, sets, repetitions, load, adjustment, rest, remark, in the order given)
// under `name`, trimmed. An empty name or an empty workout is refused. The writers of templates
// take turns, and a replacement is one transaction: the old rows stay until the new ones are
// all written. A name another workstation saved meanwhile counts as taken.
Outcome saveTemplate(const QSqlDatabase& workoutDb, const QString& name,
                     const QList<WorkoutRow>& rows, TakenName taken);

// Gives the template `from` the name `to`; refused when `to` is another template's name, and
// when `from` was deleted at another workstation meanwhile.
Outcome renameTemplate(const QSqlDatabase& workoutDb, const QString& from, const QString& to);

// Deletes the template and its rows; a template already deleted elsewhere is said so.
Outcome deleteTemplate(const QSqlDatabase& workoutDb, const QString& name);
