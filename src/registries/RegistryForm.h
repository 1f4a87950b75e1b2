#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QScrollArea;
class QLineEdit;
class QWidget;

namespace registries {

class PrefixField;

// Makes the fields, labels and frames of a registry window and keeps those that the window's
// states enable and disable together (every one but the name box).
class RegistryForm {
public:
    explicit RegistryForm(QWidget* owner) : owner_(owner) {}

    // Puts a caption above its field in a grid of captions and fields.
    static void addField(QGridLayout* grid, QLabel* caption, QWidget* field, int row, int column, int columnSpan = 1);
    // The page in a frameless scroll area of that name: on a small screen it scrolls instead of
    // squashing its fields.
    static QScrollArea* scrollable(QWidget* page, const QString& objectName);

    QLineEdit* text(const QString& objectName, bool entry = false);
    // An editable drop-down list; lists that take typed texts add nothing by themselves.
    QComboBox* dropDown(const QString& objectName, bool entry = false);
    PrefixField* phone(const QString& objectName, bool entry = false);
    QLabel* label(const QString& caption, QWidget* buddy = nullptr);
    QGroupBox* frame(const QString& title, const QString& objectName = {});
    // Any other widget that follows the states.
    void add(QWidget* widget);

    void setEnabled(bool enabled) const;
    const QList<QPointer<QWidget>>& widgets() const { return widgets_; }

private:
    QWidget* owner_;
    QList<QPointer<QWidget>> widgets_;
};

}  // namespace registries
