#pragma once

namespace store {
class DbRow;
}

namespace output {

class ReportComposer;

// The "Sede Legale / Residenza Anagrafica" box of a registry printout (firm, client): town,
// province, address, postal code, both telephones, faxes and e-mail addresses, web site.
class RegistrySeatBox {
public:
    static void compose(ReportComposer& composer, const store::DbRow& row);
};

}  // namespace output
