#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QWidget;

namespace registries {

// The user's actions on a box or field of an address or bank block, routed to the block's
// handlers. On a drop-down list box it installs the type-ahead completion, turns off Qt's own
// insertion of typed texts, and reports as "chosen" a click on an entry, a selection made by the
// type-ahead and a move with the arrow keys. Enter is taken by the handler and not passed on; Tab
// runs its handler and then moves the focus as usual. Focus changes caused by opening a drop-down
// list or by switching to another application are not reported: the user has not left the box.
class LookupBoxEvents : public QObject {
    Q_OBJECT
public:
    // The handlers of a widget, created on first use and owned by the widget.
    static LookupBoxEvents* of(QWidget* widget);

    std::function<void()> chosen;
    std::function<void()> enter;
    std::function<void()> tab;
    std::function<void()> focusIn;
    std::function<void()> focusOut;
    std::function<void(int qtKey)> keyReleased;
    // Why the box last gained or lost the focus (set before focusIn and focusOut run).
    Qt::FocusReason focusReason = Qt::OtherFocusReason;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LookupBoxEvents(QWidget* widget);
    void onChosen();
    void onActivated();

    QWidget* widget_;
};

// Replaces a box's list with the entries, leaving no entry selected; the box's text is emptied,
// or kept when keepText is set.
void fillLookupList(QComboBox* box, const QStringList& entries, bool keepText = false);
// Empties a box's list and its text.
void clearLookupList(QComboBox* box);
// The entry selected in the box: the current entry when the box shows its text, or else the entry
// whose text is exactly the box's text (which then becomes current); -1 when the text is not an entry.
int selectedLookupEntry(QComboBox* box);

}  // namespace registries
