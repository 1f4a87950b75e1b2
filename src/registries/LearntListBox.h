#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "store/LearntLists.h"

class QComboBox;

namespace store {
class DatabaseError;
}

namespace registries {

// A drop-down list that learns what the user types: the typologies of the registries
// (`Tipologia`) and the worker's hiring types, education titles and employment offices. The list
// holds the rows of its table in text order, with type-ahead. A text that is not in the list
// (compared with its letter case) is learnt when the box is left (focus, Enter or Tab) and when
// the record is saved: it is stored with the next number and appended at the end of the list,
// which is not sorted again.
class LearntListBox : public QObject {
    Q_OBJECT
public:
    using List = store::LearntLists::List;

    // Takes over the box's events; belongs to parent.
    LearntListBox(QComboBox* box, List list, QObject* parent);

    // Fills the list from the table. Throws store::DatabaseError.
    void load();
    // Selects the entry equal to the text or, for a new non-blank text, stores and appends it.
    // Throws store::DatabaseError (nothing is appended then).
    void learn();
    // The first half of learn(), for a save that stores the text in its own transaction: selects the
    // entry equal to the text, or gives the new non-blank text to store (empty when there is none).
    QString unlistedText();
    // The second half: appends the text once it is stored.
    void appendLearnt(const QString& text);
    List list() const { return list_; }
    QComboBox* box() const { return box_; }

    // Called when the box gains the focus, after its text has been selected.
    std::function<void()> focusGained;
    // Called with the error of a learn run by the box's own events.
    std::function<void(const store::DatabaseError&)> failed;

private:
    void learnQuietly();

    QComboBox* box_;
    List list_;
};

}  // namespace registries
