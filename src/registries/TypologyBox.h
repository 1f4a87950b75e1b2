#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QComboBox;

namespace store {
class DatabaseError;
}

namespace registries {

// The typology box of a registry window (`Tipologia`): a drop-down list of the typologies of
// TIPOLOGIE in description order, with type-ahead. A text that is not in the list is learnt when
// the box is left (focus, Enter or Tab) and when the record is saved: it gets the next number in
// TIPOLOGIE and is appended at the end of the list, which is not sorted again.
class TypologyBox : public QObject {
    Q_OBJECT
public:
    static const char* const kReadSql;
    static const char* const kAddSql;

    // Takes over the box's events; belongs to parent.
    TypologyBox(QComboBox* box, QObject* parent);

    // Fills the list from TIPOLOGIE. Throws store::DatabaseError.
    void load();
    // Typology add: selects the entry equal to the text or, for a new non-blank text, stores and
    // appends it. Throws store::DatabaseError (nothing is appended then).
    void learn();

    QComboBox* box() const { return box_; }

    // Called when the box gains the focus, after its text has been selected.
    std::function<void()> focusGained;
    // Called with the error of a learn run by the box's own events.
    std::function<void(const store::DatabaseError&)> failed;

private:
    void learnQuietly();

    QComboBox* box_;
};

}  // namespace registries
