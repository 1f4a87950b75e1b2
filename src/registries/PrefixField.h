#pragma once

#include <QLineEdit>

namespace registries {

// A telephone or fax field. The address lookup puts the comune's area prefix into it; when the
// field gains the focus the caret goes to the end of its text, after the prefix, so the user goes
// on typing the number.
class PrefixField : public QLineEdit {
    Q_OBJECT
public:
    explicit PrefixField(QWidget* parent = nullptr) : QLineEdit(parent) {}

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace registries
