#include "forms/search_panel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "forms/field_chain.h"
#include "forms/field_keys.h"

SearchPanel::SearchPanel(QWidget* parent, const Order& first, const Order& second,
                         const QString& textName, const QString& returnCaption)
    : QFrame(parent), orders_{first, second} {
  setObjectName(QStringLiteral("PNLPROCURA"));
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QHBoxLayout(this);
  for (int i = 0; i < orders_.size(); ++i) addTab(i);
  text_ = new QLineEdit(this);
  text_->setObjectName(textName);
  upperCaseField(text_);
  layout->addWidget(text_, 1);
  return_ = new QPushButton(returnCaption, this);
  return_->setObjectName(QStringLiteral("BBNCANCELAP"));
  layout->addWidget(return_);
  acceptOnlyKeys(text_, [this](QChar c) {
    const Order& order = orders_[order_];
    if (order.accepts) return order.accepts(c);
    if (order.digitsOnly) return isDigitKey(c);
    if (order.lettersOnly) return c.isLetter() || c == QLatin1Char(' ');
    return true;
  });
  connect(text_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Typing again after a result: back to what the order allows.
    if (text_->maxLength() != orders_[order_].maxLength) {
      text_->setMaxLength(orders_[order_].maxLength);
      emit textEdited(text_->text());
      return;
    }
    emit textEdited(text);
  });
  onFieldKeys(text_, [this] { emit entered(text_->text()); }, {});
  auto* next = new QShortcut(QKeySequence(Qt::Key_F3), text_, nullptr, nullptr,
                             Qt::WidgetShortcut);
  connect(next, &QShortcut::activated, this, [this] {
    const int order = (order_ + 1) % int(orders_.size());
    setOrder(order);
    emit orderChosen(order);
  });
  connect(return_, &QPushButton::clicked, this, &SearchPanel::returned);
  setOrder(0);
}

SearchPanel::Order SearchPanel::anywhereInName() {
  Order order{QStringLiteral("PNLPARTE"), QStringLiteral("Parte do Nome"), 35};
  order.accepts = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char(' '); };
  return order;
}

void SearchPanel::addTab(int order) {
  auto* tab = new QPushButton(orders_[order].caption, this);
  tab->setObjectName(orders_[order].tabName);
  tab->setFocusPolicy(Qt::NoFocus);
  tab->setToolTip(QStringLiteral("F3: muda a busca"));
  connect(tab, &QPushButton::clicked, this, [this, order] {
    setOrder(order);
    emit orderChosen(order);
  });
  static_cast<QHBoxLayout*>(layout())->insertWidget(order, tab);
  tabs_ << tab;
}

void SearchPanel::addOrder(const Order& order) {
  orders_ << order;
  addTab(int(orders_.size()) - 1);
  paintTabs();
}

void SearchPanel::setOrder(int order) {
  order_ = order;
  text_->setMaxLength(orders_[order].maxLength);
  text_->clear();
  paintTabs();
  text_->setFocus();
}

void SearchPanel::showResult(const QString& text) {
  text_->setMaxLength(32767);
  text_->setText(text);
}

void SearchPanel::open(int order) {
  show();
  setOrder(order);
}

void SearchPanel::paintTabs() {
  for (int i = 0; i < tabs_.size(); ++i) {
    const bool active = i == order_;
    tabs_[i]->setStyleSheet(active ? QStringLiteral("background-color: #2e9d3a; color: white;")
                                   : QStringLiteral("background-color: #c62828; color: white;"));
    tabs_[i]->setProperty("active", active);
  }
}
