#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace store {
class Database;
}

namespace pos {

// "Nuovo POS da questo": the year of the new work, with the work code it will get, and what the
// new POS takes from this one and what it leaves to the new site. "Crea il nuovo POS" accepts.
class PosCopyDialog : public QDialog {
    Q_OBJECT
public:
    PosCopyDialog(store::Database& db, const QString& sourceCode, const QString& sourceCaption,
                  QWidget* parent = nullptr);

    QComboBox* year() const { return year_; }
    QLabel* code() const { return code_; }
    QPushButton* createButton() const { return create_; }
    int chosenYear() const;

private:
    void renumber();

    store::Database& db_;
    QString sourceCode_;
    QComboBox* year_;
    QLabel* code_;
    QPushButton* create_;
    QPushButton* cancel_;
};

}  // namespace pos
