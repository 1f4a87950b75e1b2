#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace store {
class Database;
}

namespace output {

class Report;

// Which POS is printed and what the window that prints it says about it. The POS window names the
// firm it shows and whether its vibration box is ticked; the main window and the command line
// leave both open, and the POS's own rows decide.
struct PosPrintSource {
    qint64 idpos = 0;
    QString workCode;
    QString firm;                    // empty: the firm of the work-code prefix (logo) or of the POS row
    std::optional<bool> vibrations;  // nullopt: included when the POS has vibration rows
    QString caption;                 // document name and preview caption; empty: "POS " + work code
};

// Puts a POS's printouts together: the completeness check, the POS document with the firm's logo
// and the vibration section when included, and the risk cards. Every reader throws
// store::DatabaseError.
class PosPrintAssembly {
public:
    // The POS of a work code; nullopt when the work has none.
    static std::optional<PosPrintSource> forWork(store::Database& db, const QString& workCode);

    static QStringList missing(store::Database& db, const PosPrintSource& source);
    static bool includesVibrations(store::Database& db, const PosPrintSource& source);
    // The firm's logo: the picture at immaginedir + Immagine, null when unset or unreadable.
    static QImage logo(store::Database& db, const PosPrintSource& source);

    static std::unique_ptr<Report> posReport(store::Database& db, const PosPrintSource& source);
    static std::unique_ptr<Report> cardsReport(store::Database& db, const PosPrintSource& source);
};

}  // namespace output
