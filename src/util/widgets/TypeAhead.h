#pragma once

#include <QChar>
#include <QObject>

class QComboBox;
class QKeyEvent;

namespace util {

// Type-ahead completion in drop-down lists. Every printable key typed into the box is swallowed
// and replaced by this search: the text up to the selection, the typed character and the text
// after the selection form the search text; the first entry (in list order) that begins with it,
// letter case ignored, becomes the selected entry, otherwise the box's text becomes the search
// text and no entry is selected (current index -1). The caret then stands after the search text and the rest of the
// shown text is selected, so the next key replaces the completed part. Keys whose character code is 32 or less
// (Backspace, Tab, Enter, blank) and keys without a printable character pass to the box unchanged.
//
// Choosing an entry this way counts as a click on it: the box's current index changes as usual
// (currentIndexChanged) and the helper emits entryChosen(index) every time an entry is chosen,
// also when it was already the current one. QComboBox::activated is NOT emitted; windows that
// treat a click on a list entry as a command connect entryChosen to the same handler.
//
// Editable boxes take the selection of their line edit. A box that cannot be edited shows no
// caret, so the helper remembers how much of the shown entry was typed; a key that no entry
// continues leaves such a box on its entry.
class TypeAhead : public QObject {
    Q_OBJECT
public:
    // Attaches the helper to the box (owned by the box); installing twice returns the same helper.
    // The box's own inline completer is removed: this helper replaces it (make the box editable
    // before installing).
    static TypeAhead* install(QComboBox* combo);
    // The helper attached to the box, or nullptr.
    static TypeAhead* of(QComboBox* combo);

    // One step of the search for the typed character. True when the key is swallowed (the box
    // must not insert it itself). chosen, when given, receives the index of the entry chosen or -1.
    static bool complete(QComboBox* combo, QChar typed, int* chosen = nullptr);

Q_SIGNALS:
    void entryChosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TypeAhead(QComboBox* combo);
    bool handleKey(QKeyEvent* key);

    QComboBox* combo_;
};

}  // namespace util
