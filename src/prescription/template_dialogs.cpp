#include "prescription/template_dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/messages.h"
#include "base/prompter.h"
#include "forms/field_chain.h"
#include "forms/field_keys.h"
#include "forms/named_button.h"
#include "series/workout_templates.h"

// ---------------------------------------------------------------------------------------------
// The name

TFRMNOMEMODELO::TFRMNOMEMODELO(const QString& title, const QString& current, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TFRMNOMEMODELO"));
  setWindowTitle(title);
  setModal(true);
  setMinimumWidth(380);  // the title and a long name read whole
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(TemplateText::NomeDoModelo, this));
  EDTNOMEMODELO = new QLineEdit(current, this);
  EDTNOMEMODELO->setObjectName(QStringLiteral("EDTNOMEMODELO"));
  EDTNOMEMODELO->setMaxLength(kTemplateNameWidth);
  upperCaseField(EDTNOMEMODELO);
  EDTNOMEMODELO->selectAll();
  layout->addWidget(EDTNOMEMODELO);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* confirm = namedButton(this, "BBNCONFIRMA", QStringLiteral("Confirma"));
  QPushButton* cancel = namedButton(this, "BBNCANCELA", QStringLiteral("Cancela"));
  cancel->setAutoDefault(false);
  confirm->setDefault(true);
  buttons->addWidget(confirm);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  const auto confirmName = [this] {
    if (name().isEmpty()) {
      MENSAGEM(QStringLiteral("!"), Msg::DadoIncorreto, TemplateText::NomeDoModelo);
      EDTNOMEMODELO->setFocus();
      return;
    }
    accept();
  };
  onFieldKeys(EDTNOMEMODELO, confirmName, [this] { reject(); });
  connect(confirm, &QPushButton::clicked, this, confirmName);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  EDTNOMEMODELO->setFocus();
}

QString TFRMNOMEMODELO::name() const {
  return EDTNOMEMODELO->text().trimmed();
}

// ---------------------------------------------------------------------------------------------
// The list

TFRMMODELOS::TFRMMODELOS(const QSqlDatabase& workoutDb, QWidget* parent)
    : QDialog(parent), db_(workoutDb) {
  setObjectName(QStringLiteral("TFRMMODELOS"));
  setWindowTitle(QStringLiteral("Modelos de Treino"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  DBGMODELOS = new QTableWidget(0, 2, this);
  DBGMODELOS->setObjectName(QStringLiteral("DBGMODELOS"));
  DBGMODELOS->setHorizontalHeaderLabels({QStringLiteral("Modelo"), QStringLiteral("Exercícios")});
  DBGMODELOS->setToolTip(QStringLiteral("Enter ou clique duplo para usar o modelo"));
  DBGMODELOS->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGMODELOS->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGMODELOS->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGMODELOS->verticalHeader()->hide();
  DBGMODELOS->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  onFieldKeys(
      DBGMODELOS, [this] { choose(); }, [this] { reject(); });
  DBGMODELOS->installEventFilter(this);
  connect(DBGMODELOS, &QTableWidget::cellDoubleClicked, this, &TFRMMODELOS::choose);
  layout->addWidget(DBGMODELOS, 1);
  auto* buttons = new QHBoxLayout;
  QPushButton* rename = namedButton(this, "BBNRENOMEAR", QStringLiteral("Renomear"),
                                    QStringLiteral("Renomeia o modelo (F2)"));
  QPushButton* remove = namedButton(this, "BBNEXCLUIR", QStringLiteral("Excluir"),
                                    QStringLiteral("Exclui o modelo (Del)"));
  connect(rename, &QPushButton::clicked, this, &TFRMMODELOS::BBNRENOMEARClick);
  connect(remove, &QPushButton::clicked, this, &TFRMMODELOS::BBNEXCLUIRClick);
  buttons->addWidget(rename);
  buttons->addWidget(remove);
  buttons->addStretch();
  QPushButton* confirm = namedButton(this, "BBNCONFIRMA", QStringLiteral("Usar"));
  QPushButton* cancel = namedButton(this, "BBNCANCELA", QStringLiteral("Cancela"));
  // Enter anywhere in the list uses the template; it never renames or deletes one.
  for (QPushButton* button : {rename, remove, cancel}) button->setAutoDefault(false);
  confirm->setDefault(true);
  connect(confirm, &QPushButton::clicked, this, &TFRMMODELOS::choose);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(confirm);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  resize(420, 360);
}

bool TFRMMODELOS::refresh(const QString& current) {
  const Result<QList<TemplateEntry>> entries = listTemplates(db_);
  if (!entries.okOrTell()) return false;
  DBGMODELOS->setRowCount(int(entries->size()));
  int at = 0;
  for (int row = 0; row < entries->size(); ++row) {
    const TemplateEntry& entry = (*entries)[row];
    auto* count = new QTableWidgetItem(QString::number(entry.exercicios));
    count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBGMODELOS->setItem(row, 0, new QTableWidgetItem(entry.nome));
    DBGMODELOS->setItem(row, 1, count);
    if (entry.nome == current) at = row;
  }
  if (!entries->isEmpty()) DBGMODELOS->setCurrentCell(at, 0);
  DBGMODELOS->setFocus();
  return true;
}

bool TFRMMODELOS::isEmpty() const {
  return DBGMODELOS->rowCount() == 0;
}

QString TFRMMODELOS::current() const {
  const QTableWidgetItem* item = DBGMODELOS->item(DBGMODELOS->currentRow(), 0);
  return item ? item->text() : QString();
}

void TFRMMODELOS::choose() {
  chosen_ = current();
  if (!chosen_.isEmpty()) accept();
}

bool TFRMMODELOS::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DBGMODELOS && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_F2) {
      BBNRENOMEARClick();
      return true;
    }
    if (key == Qt::Key_Delete) {
      BBNEXCLUIRClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// A rename or a delete refused because another workstation got there first still reads the
// list again, so what is shown is what there is.
void TFRMMODELOS::BBNRENOMEARClick() {
  const QString from = current();
  if (from.isEmpty()) return;
  TFRMNOMEMODELO ask(QStringLiteral("Renomear Modelo"), from, this);
  if (ask.exec() != QDialog::Accepted || ask.name() == from) return;
  const bool renamed = renameTemplate(db_, from, ask.name()).okOrTell();
  refresh(renamed ? ask.name() : from);
}

void TFRMMODELOS::BBNEXCLUIRClick() {
  const QString name = current();
  if (name.isEmpty()) return;
  if (MENSAGEM(QStringLiteral("?"), TemplateText::DesejaExcluirModelo, name) != kAnswerYes) return;
  const int row = DBGMODELOS->currentRow();
  static_cast<void>(deleteTemplate(db_, name).okOrTell());
  refresh();
  if (row < DBGMODELOS->rowCount())
    DBGMODELOS->setCurrentCell(row, 0);
  else if (DBGMODELOS->rowCount() > 0)
    DBGMODELOS->setCurrentCell(DBGMODELOS->rowCount() - 1, 0);
}
