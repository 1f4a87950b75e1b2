#pragma once

#include <QList>
#include <QMainWindow>

#include "store/DbRow.h"
#include "store/Deadlines.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace store {
class BackgroundRead;
}

namespace util {
class DatePicker;
class QueryGrid;
}  // namespace util

namespace registries {

// The deadline overview (`Scadenzario`): every dated obligation of the firm - the workers'
// courses, DPI and health checks, the equipment's periodic checks - one row each with its state,
// expired in red and due within the user's window in amber, by date. The user narrows it by kind,
// state, worker or item and period; a double click opens the worker or the equipment; the list
// goes to the user's calendar as an iCalendar file. Workers whose employment ended are left out.
// The deadlines are read on a thread of their own: on a large archive that takes seconds, during
// which the window shows that it is reading and stays responsive.
class DeadlineWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit DeadlineWindow(QWidget* parent = nullptr);

    // Shows the open one or a new one in the main window's frame.
    static DeadlineWindow* showInFrame();

    util::QueryGrid* list() const { return list_; }
    QComboBox* kindBox() const { return kind_; }
    QComboBox* stateBox() const { return state_; }
    QLineEdit* searchField() const { return search_; }
    util::DatePicker* fromField() const { return from_; }
    util::DatePicker* toField() const { return to_; }
    // The deadlines read, before the filters.
    const QList<store::Deadline>& deadlines() const { return deadlines_; }

    // Reads the deadlines again in the background; loaded() follows.
    void reload();
    bool isLoading() const;
    void exportCalendar();
    // The list as filtered, through the print choice.
    void print();

Q_SIGNALS:
    // The deadlines have been read and the list shows them (or the failure has been told).
    void loaded();

private:
    void finishLoading(const QList<store::Deadline>& deadlines, const QString& error);
    void applyFilters();
    bool accepted(const store::Deadline& deadline) const;
    void open(const store::DbRow& row);

    QComboBox* kind_;
    QComboBox* state_;
    QLineEdit* search_;
    util::DatePicker* from_;
    util::DatePicker* to_;
    util::QueryGrid* list_;
    QLabel* count_;
    QProgressBar* busy_;
    QPushButton* print_;
    QPushButton* calendar_;
    store::BackgroundRead* read_;
    bool loading_ = false;
    bool readAgain_ = false;
    int warningDays_;
    QList<store::Deadline> deadlines_;
    QList<store::Deadline> shown_;
};

}  // namespace registries
