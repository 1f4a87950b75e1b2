/*
 * Shows a caution about which roles may be added, plus a single name field; OK hands the name to
 * store::JobRoles::add, and the result decides whether the dialog closes. run builds the dialog on
 * the work database from store::DataStore and reports whether it was accepted. Refusals and
 * database errors keep the dialog open and give the focus back to the name with its text selected,
 * so it can be retyped at once.
 */
#include "registries/JobRoleDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/DataStore.h"
#include "store/DatabaseError.h"
#include "store/JobRoles.h"
#include "util/ProgramName.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"

namespace registries {

const QString JobRoleDialog::kExists = QStringLiteral("Attenzione, questa qualifica esiste già!");
const QString JobRoleDialog::kEmpty = QStringLiteral("Attenzione! Scrivere la dicitura della mansione.");

namespace {

const QString kCaution = QStringLiteral(
    "Attenzione è possibile inserire mansioni inerenti la sicurezza solo per il livello più basso di mansione, ad "
    "esempio tutti i tipi di operaio, tutti i tipi di addetto. Le mansioni fondamentali, e molte di ultimo livello "
    "sono già preinserite nel programma, controllare che la mansione o una mansione affine a quella desidera non "
    "esista già.");

}  // namespace

JobRoleDialog::JobRoleDialog(store::Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      db_(db),
      name_(new QLineEdit(this)),
      ok_(util::dialogButton(this, QStringLiteral("OK"), QStringLiteral("ok"))) {
    setObjectName(QStringLiteral("Mansioni"));
    setWindowTitle(QStringLiteral("Aggiunta Mansioni"));
    auto* layout = new QVBoxLayout(this);
    auto* caution = new QLabel(kCaution, this);
    caution->setObjectName(QStringLiteral("avvertenza"));
    caution->setWordWrap(true);
    layout->addWidget(caution);
    name_->setObjectName(QStringLiteral("dicitura"));
    // The field stops input at store::JobRoles::kNameLimit characters.
    name_->setMaxLength(store::JobRoles::kNameLimit);
    layout->addWidget(util::fieldCaption(QStringLiteral("Dicitura Mansione"), name_, this));
    layout->addWidget(name_);
    auto* cancel = util::dialogButton(this, QStringLiteral("Annulla"), QStringLiteral("annulla"));
    ok_->setDefault(true);  // Enter in the name confirms it
    layout->addLayout(util::buttonRow({ok_, cancel}));
    connect(ok_, &QPushButton::clicked, this, &JobRoleDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A fixed border, tall enough for the wrapped caution text at the dialog's width.
    constexpr int kWidth = 440;
    // totalHeightForWidth gives the height the layout needs at 440 pixels, including the wrapped
    // caution label; the fixed size then prevents resizing.
    setFixedSize(kWidth, layout->totalHeightForWidth(kWidth));
}

bool JobRoleDialog::run(QWidget* parent) {
    JobRoleDialog dialog(store::DataStore::work(), parent);
    // The dialog lives on the stack for the length of exec, so nothing outlives this call.
    return dialog.exec() == QDialog::Accepted;
}

void JobRoleDialog::confirm() {
    try {
        // Done accepts and returns at once, which skips the refocusing at the end; the other
        // results fall through to it.
        switch (store::JobRoles::add(db_, name_->text())) {
            case store::JobRoles::Added::Done:
                accept();
                return;
            case store::JobRoles::Added::Exists:
                // Refusals carry the program title, while database errors below carry the dialog's
                // own title.
                util::Seams::prompts().warning(util::programTitle(), kExists);
                break;
            case store::JobRoles::Added::Empty:
                util::Seams::prompts().warning(util::programTitle(), kEmpty);
                break;
        }
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(windowTitle(), error.message());
    }
    // Reached after a refusal or a database error, so the user can correct the name in place.
    name_->setFocus();
    name_->selectAll();
}

}  // namespace registries
