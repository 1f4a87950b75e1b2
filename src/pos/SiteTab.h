#pragma once

#include <QWidget>

#include "store/PosSiteData.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace store {
class Database;
}
namespace util {
class DatePicker;
}

namespace pos {

// Tab "12 Cantiere ed Emergenze" of the POS window: what a site coordinator looks for in a POS
// beyond the general data. The firm's role on the site and the lead contractor, the PSC the POS
// refers to and what the POS adds to it, the end or length of the firm's work; the emergency
// numbers and the nearest emergency room with the way there; the site layout drawing; the duties
// of each role on this site. Stored by "Salva Modifiche" with the general data.
class SiteTab : public QWidget {
    Q_OBJECT
public:
    SiteTab(store::Database& db, QWidget* parent);

    // Shows the stored data of a POS (the drawing by its name; its preview comes with showPreview).
    void showData(const store::PosSiteData& data);
    // What the tab holds; a cell still being edited is taken as typed.
    store::PosSiteData data();
    // After a save: the drawing now stored is the one shown.
    void markSaved();
    // The roles offered for the site duties: the job roles of the POS's workers and the figures
    // named by the firm.
    void load(qint64 idpos);
    // The preview of the stored drawing, when it is not shown yet.
    void loadPreview(qint64 idpos);

    // Asks for a drawing file (a picture or a PDF) and takes it; false when none was taken.
    bool chooseDrawing();
    void removeDrawing();
    void addNumber();
    void addDuties();

    QComboBox* firmRoleBox() const { return firmRole_; }
    QLineEdit* leadContractorField() const { return leadContractor_; }
    QLineEdit* pscTitleField() const { return pscTitle_; }
    util::DatePicker* pscDatePicker() const { return pscDate_; }
    QComboBox* pscAcceptedBox() const { return pscAccepted_; }
    QPlainTextEdit* pscAdditionsField() const { return pscAdditions_; }
    util::DatePicker* endDatePicker() const { return endDate_; }
    QLineEdit* durationField() const { return duration_; }
    QTableWidget* numbersTable() const { return numbers_; }
    QLineEdit* emergencyRoomField() const { return emergencyRoom_; }
    QLineEdit* emergencyRoomAddressField() const { return emergencyRoomAddress_; }
    QPlainTextEdit* directionsField() const { return directions_; }
    QLineEdit* drawingTitleField() const { return drawingTitle_; }
    QLineEdit* drawingFileField() const { return drawingFile_; }
    QLabel* drawingPreview() const { return preview_; }
    QComboBox* dutyRoleBox() const { return dutyRole_; }
    QTableWidget* dutiesTable() const { return duties_; }

private:
    QWidget* buildFirmFrame();
    QWidget* buildEmergencyFrame();
    QWidget* buildDrawingFrame();
    QWidget* buildDutiesFrame();
    void followRole();
    void showPreview(const QByteArray& data);
    static void appendRow(QTableWidget* table, const QString& first, const QString& second);

    store::Database& db_;
    QComboBox* firmRole_;
    QLineEdit* leadContractor_;
    QLineEdit* pscTitle_;
    util::DatePicker* pscDate_;
    QComboBox* pscAccepted_;
    QPlainTextEdit* pscAdditions_;
    util::DatePicker* endDate_;
    QLineEdit* duration_;
    QTableWidget* numbers_;
    QLineEdit* emergencyRoom_;
    QLineEdit* emergencyRoomAddress_;
    QPlainTextEdit* directions_;
    QLineEdit* drawingTitle_;
    QLineEdit* drawingFile_;
    QLabel* preview_;
    QComboBox* dutyRole_;
    QTableWidget* duties_;

    store::PosSiteData::DrawingChange drawingChange_ = store::PosSiteData::DrawingChange::Keep;
    QByteArray drawingData_;
    bool previewShown_ = false;
};

}  // namespace pos
