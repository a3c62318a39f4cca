// The series builder's workout templates: the name a workout is saved under ("Salvar Modelo")
// and the list a template is picked from, renamed or deleted in ("Usar Modelo").
#pragma once

#include <QDialog>
#include <QSqlDatabase>

class QLineEdit;
class QPushButton;
class QTableWidget;

// Asks for a template's name: typed in upper case, Enter confirms, Esc gives up.
class TFRMNOMEMODELO : public QDialog {
  Q_OBJECT

 public:
  TFRMNOMEMODELO(const QString& title, const QString& current, QWidget* parent = nullptr);
  QString name() const;

 private:
  QLineEdit* EDTNOMEMODELO = nullptr;
};

// The templates by name with their number of exercises. Enter or a double click uses the one
// under the cursor; "Renomear" (F2) and "Excluir" (Del) act on it and read the list again.
class TFRMMODELOS : public QDialog {
  Q_OBJECT

 public:
  TFRMMODELOS(const QSqlDatabase& workoutDb, QWidget* parent = nullptr);

  // Reads the list, keeping the cursor on `current` when it is still there; false (and the
  // user told) when it cannot be read.
  bool refresh(const QString& current = QString());
  bool isEmpty() const;
  // The template chosen, once accepted.
  QString chosen() const { return chosen_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString current() const;
  void choose();
  void BBNRENOMEARClick();
  void BBNEXCLUIRClick();

  QSqlDatabase db_;
  QString chosen_;
  QTableWidget* DBGMODELOS = nullptr;
};
