// TFRMALUNOSAUSENTES, "Alunos Ausentes": the members whose last entrance lies exactly the
// configured number of days back, with their phones and instructor and the photo of the one
// under the cursor; writes to one of them, or to all ("Todos Alunos"), through the e-mail
// window. Opened modally from the main window's blinking shortcut; counted among the open
// windows while it is up.
#pragma once

#include <QDialog>
#include <QList>
#include <functional>

#include "followup/absent_members.h"
#include "followup/email_sending.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class SearchPanel;
class Session;

class TFRMALUNOSAUSENTES : public QDialog {
  Q_OBJECT

 public:
  explicit TFRMALUNOSAUSENTES(Session& session, QWidget* parent = nullptr);

  const QList<AbsentMember>& members() const { return members_; }
  // The member under the cursor (a position in members()); -1 when none is shown.
  int currentRow() const;
  SearchPanel* search() const { return search_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  bool ABRE_TABELAS();
  void fill();
  void searchEdited(const QString& text);
  void searchEntered();
  void orderChosen();
  void selectRow(int row);
  void rowChanged();
  void SBEMAILClick();

  Session& session_;
  QList<AbsentMember> members_;
  QList<int> shown_;  // the members on the grid, in its order: all, or those with the words typed
  bool opened_ = false;
  bool closed_ = false;
  SearchPanel* search_ = nullptr;
  QLineEdit* EDTMATRICULA = nullptr;
  QTableView* DBGALUNOS = nullptr;
  QStandardItemModel* model_ = nullptr;
  QLabel* Image1 = nullptr;
  QCheckBox* CBTODOSALUNOS = nullptr;
  QPushButton* SBEMAIL = nullptr;
  QPushButton* BBNSAIR = nullptr;
};
