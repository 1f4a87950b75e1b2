#pragma once

#include <QList>

class QLineEdit;

namespace registries {

class PrefixField;
class RecordBinding;
class RegistryForm;

// The contact fields the registries share: two telephones and two faxes (whose prefixes follow the
// chosen comune), two e-mail addresses and the web site, bound to the columns of the same names in
// every registry table. Each window lays them out its own way.
struct ContactFields {
    PrefixField* phone1 = nullptr;
    PrefixField* phone2 = nullptr;
    PrefixField* fax1 = nullptr;
    PrefixField* fax2 = nullptr;
    QLineEdit* mail1 = nullptr;
    QLineEdit* mail2 = nullptr;
    QLineEdit* web = nullptr;

    // Made by the window's form; the first telephone is a main entry when `mainPhone`.
    static ContactFields make(RegistryForm& form, bool mainPhone = false);
    // The fields that take the comune's telephone prefix.
    QList<QLineEdit*> prefixFields() const;
    void bind(RecordBinding& binding) const;
};

}  // namespace registries
