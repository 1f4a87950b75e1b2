/*
 * Creates the contact fields the registries share through the window's form, lists the four
 * telephone and fax fields for the comune prefix, and binds all seven to their columns, the
 * telephone and fax ones under the Phone rule.
 */
#include "registries/ContactFields.h"

#include <QLineEdit>

#include "registries/PrefixField.h"
#include "registries/RecordBinding.h"
#include "registries/RegistryForm.h"

namespace registries {

ContactFields ContactFields::make(RegistryForm& form, bool mainPhone) {
    ContactFields fields;
    // Only the first telephone can be made a main entry; the other three phone fields are made
    // plain.
    fields.phone1 = form.phone(QStringLiteral("tel1"), mainPhone);
    fields.phone2 = form.phone(QStringLiteral("tel2"));
    fields.phone2->setAccessibleName(QStringLiteral("Telefono secondario"));  // shown without a caption
    fields.fax1 = form.phone(QStringLiteral("fax1"));
    fields.fax2 = form.phone(QStringLiteral("fax2"));
    fields.mail1 = form.text(QStringLiteral("email1"));
    fields.mail2 = form.text(QStringLiteral("email2"));
    fields.web = form.text(QStringLiteral("web"));
    return fields;
}

QList<QLineEdit*> ContactFields::prefixFields() const {
    // Order is phone1, phone2, fax1, fax2; the e-mail and web fields take no prefix.
    return {phone1, phone2, fax1, fax2};
}

void ContactFields::bind(RecordBinding& binding) const {
    // The four telephone and fax columns use Rule::Phone; the e-mail and web columns are bound
    // with no rule.
    binding.add(phone1, QStringLiteral("N_TEL_1"), RecordBinding::Rule::Phone);
    binding.add(phone2, QStringLiteral("N_TEL_2"), RecordBinding::Rule::Phone);
    binding.add(fax1, QStringLiteral("N_FAX_1"), RecordBinding::Rule::Phone);
    binding.add(fax2, QStringLiteral("N_FAX_2"), RecordBinding::Rule::Phone);
    binding.add(mail1, QStringLiteral("EMAIL_1"));
    binding.add(mail2, QStringLiteral("EMAIL_2"));
    binding.add(web, QStringLiteral("SITO_WEB"));
}

}  // namespace registries
