#pragma once

#include <QList>
#include <QMainWindow>

#include "store/DbRow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace store {
class Database;
struct Substance;
}  // namespace store
namespace util {
class BandSet;
class QueryGrid;
}  // namespace util

namespace registries {

// The hazardous substances registry (`Sostanzeper`, "Sostanze e Miscele Pericolose"): the list of
// substances on the first tab; on the second the substance chosen with a double click (or a new
// one), its CLP label (pictograms and signal word), the DPI and the safety data sheet, and its
// hazard phrases grouped by family, linked from the catalogue with the phrase dialog. A click on
// a phrase offers "Elimina Frase", which unlinks it and leaves the catalogue alone. Nothing is
// asked or saved on closing.
class SubstanceWindow : public QMainWindow {
    Q_OBJECT
public:
    static const QString kTitle;              // "Sostanze e Miscele Pericolose"
    static const QString kMissingFields;      // "Vanno inseriti sia la sostanza sia il produttore!"
    static const QString kDuplicate;          // "Attenzione! Questa sostanza è già stata inserita!"
    static const QString kDeleteQuestion;     // "Eliminare la sostanza Selezionata?"
    static const QString kDeletePhrase;       // "Eliminare la Frase Selezionata?"
    static const QString kSafetySheetFolder;  // folder of the data root holding the data sheets

    explicit SubstanceWindow(store::Database& db, QWidget* parent = nullptr);
    ~SubstanceWindow() override;

    // Shows the window maximised in the main window's frame, or brings the open one forward.
    static SubstanceWindow* showInFrame();

    qint64 currentId() const { return currentId_; }
    util::BandSet* bands() const { return bands_; }
    QTabWidget* tabs() const { return tabs_; }
    util::QueryGrid* list() const { return list_; }
    QComboBox* nameBox() const { return name_; }
    QComboBox* typologyBox() const { return typology_; }
    QComboBox* producerBox() const { return producer_; }
    QTreeWidget* phraseGrid() const { return phrases_; }
    QPushButton* phraseButton() const { return addPhrase_; }
    QMenu* phraseMenu() const { return phraseMenu_; }
    QCheckBox* pictogramBox(int index) const { return pictograms_.value(index); }
    QComboBox* signalWordBox() const { return signalWord_; }
    QLineEdit* dpiField() const { return dpi_; }
    QPushButton* sheetButton() const { return attachSheet_; }
    QLabel* sheetLabel() const { return sheet_; }

    // A click on a row of the list, and a double click.
    void selectRow(const store::DbRow& row);
    void openRow(const store::DbRow& row);
    // The phrase dialog for the current substance (modal), then the phrases again.
    void addPhrases();
    // "Elimina Frase" for the link clicked last.
    void deletePhrase();
    // Copies a data sheet into the data root and records it for the current substance.
    void attachSafetySheet();
    // The path of a data sheet recorded by its file name.
    static QString safetySheetPath(const QString& fileName);

public Q_SLOTS:
    void dispatch(const QString& key);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();
    void refillTypologies();
    void refillPhrases();
    void showListState();
    void startNew();
    void saveNew();
    void saveChanges();
    void removeCurrent();
    void showTools(bool insert, bool update, bool remove);
    store::Substance fields() const;
    void showFields(const store::Substance& substance);
    void clearFields();
    void showSheet(const QString& fileName);
    void reportError(const QString& what, const QString& message);

    store::Database& db_;
    util::BandSet* bands_;
    QTabWidget* tabs_;
    util::QueryGrid* list_;
    QComboBox* name_;
    QComboBox* typology_;
    QComboBox* producer_;
    QList<QCheckBox*> pictograms_;
    QComboBox* signalWord_;
    QLineEdit* dpi_;
    QLabel* sheet_;
    QPushButton* attachSheet_;
    QPushButton* openSheet_;
    QTreeWidget* phrases_;
    QPushButton* addPhrase_;
    QMenu* phraseMenu_;
    qint64 currentId_ = 0;
    qint64 chosenLink_ = 0;
    QString sheetFile_;
};

}  // namespace registries
