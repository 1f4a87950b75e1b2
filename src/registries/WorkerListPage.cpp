/*
 * Lays out one list page from its Setup: the hint icon at the left and the add button at the right
 * on a top row, then a QueryGrid with the Setup's columns that takes the rest of the height.
 */
#include "registries/WorkerListPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "util/widgets/HintIcon.h"

namespace registries {

WorkerListPage::WorkerListPage(const Setup& setup, QWidget* parent)
    : QWidget(parent),
      list_(new util::QueryGrid(setup.columns, this)),
      add_(new QPushButton(setup.addCaption, this)),
      hint_(util::hintIcon(setup.hintName, setup.hintTitle, {setup.hint}, this)) {
    list_->setObjectName(setup.listName);
    list_->setAccessibleName(setup.hintTitle);
    add_->setObjectName(setup.addName);
    add_->setAccessibleName(setup.addCaption);
    // The button does not become the default button when it gets the focus.
    add_->setAutoDefault(false);

    auto* top = new QHBoxLayout();
    top->addWidget(hint_);
    top->addStretch(1);
    top->addWidget(add_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // A stretch factor of 1 gives the list all the spare height.
    layout->addWidget(list_, 1);
}

}  // namespace registries
