// The strength workout being built: exercises picked from the catalogue (by muscle group when
// the gym groups them, then by the start of the name or words anywhere in it) into the workout
// grid, where they are typed, dragged, deleted and saved; the exercise under the cursor plays its
// video.
#pragma once

#include <QSqlRecord>
#include <QTimer>
#include <optional>

#include "data/name_search.h"
#include "prescription/series_block.h"

class PagedTableModel;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class VideoPlayer;
class WorkoutGrid;
struct WorkoutRow;

class StrengthBlock : public SeriesBlock {
  Q_OBJECT

 public:
  // Brings the current workout of `letter` of the member `matricula` into the letter edited
  // ("Copiar de", once the member and the letter are chosen).
  void copyWorkout(const QString& matricula, const QString& letter);
  // Brings the template `name` into the letter edited ("Usar Modelo", once one is chosen).
  void useTemplate(const QString& name);
  // Keeps the workout edited as the template `name`, asking before it replaces one ("Salvar
  // Modelo", once the name is typed).
  void saveAsTemplate(const QString& name);
  StrengthBlock(const BuilderContext& context, QWidget* parent);

  // Reads the muscle groups and the picking list; what failed otherwise.
  std::optional<Failure> open();
  // The weekdays chosen: the picking list read again, the keyboard in the name filter.
  void enter();
  // A letter opened: the muscle groups start from the first.
  void startLetter();
  // The workout zeroed: the picking list from its first exercise.
  void pickFromTop();
  void stopVideo();
  void focusFirstField() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildPicking(QBoxLayout* layout);
  void buildSeries(QBoxLayout* layout);
  bool groupsOn() const;

  bool fillPicking();
  QSqlRecord pickedExercise() const;
  void groupChosen();
  void filterEdited(const QString& text);
  void filterEntered();
  // The name filter by the name's beginning (the cursor goes to the first match) or anywhere in
  // it (the list shows the matches only); F3 in the filter passes from one to the other.
  bool anywhere() const;
  void searchModeChanged();
  // The picking list whole again after a search anywhere.
  void unnarrowPicking();
  void pickingCursorMoved();
  void addExercise();
  void seriesCursorMoved();
  void showExerciseUnderCursor(const QString& code, const QString& descricao);
  void deleteExercise();
  void rowDropped(int from, int onto);
  // Moves the exercise under the cursor one place up (-1) or down (1), renumbering as a drag.
  void moveExercise(int step);
  void SBCOPIARDEClick();
  void SBSALVARMODELOClick();
  void SBUSARMODELOClick();
  // Rows from elsewhere (a copy, a template) come in as picked by hand, with their prescription.
  void bringIn(const QList<WorkoutRow>& rows);
  void BBNCONFIRMAClick();
  void BBNCANCELAClick();

  // The video of the exercise under the cursor: the button says when there is none; after an
  // exercise is added it plays only when there is one.
  void BBNVIDEOClick();
  bool playExerciseVideo();
  void videoTick();

  PagedTableModel* picking_ = nullptr;
  std::optional<NameSearch> nameSearch_;
  bool browsingGroups_ = false;  // the group list moved by keys in it, not chosen
  QTimer Timer1;

  QLabel* LBLGRUPAMENTO = nullptr;
  QComboBox* CBGRUPAMENTOMUSCULAR = nullptr;
  QLineEdit* EDTFILTRO = nullptr;
  QCheckBox* CBQUALQUERPARTE = nullptr;
  WorkoutGrid* DBGEXERCICIO_FILTRADO = nullptr;
  WorkoutGrid* DBGEXERCICIO_SERIE = nullptr;
  QLabel* LBLDESCRICAOVIDEO = nullptr;
  VideoPlayer* WindowsMediaPlayer = nullptr;
};
