#include "util/widgets/DecimalComma.h"

#include <QLineEdit>
#include <QVariant>

namespace util {

namespace {

constexpr const char* kInstalled = "vellaroDecimalComma";

}  // namespace

QString DecimalComma::corrected(const QString& text) {
    if (!text.endsWith(QLatin1Char('.'))) {
        return text;
    }
    QString result = text;
    result[result.size() - 1] = QLatin1Char(',');
    return result;
}

void DecimalComma::install(QLineEdit* edit) {
    if (edit == nullptr || edit->property(kInstalled).toBool()) {
        return;
    }
    edit->setProperty(kInstalled, true);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        const QString fixed = corrected(text);
        if (fixed != text) {
            // Setting the text would mark the field as not typed into; the user's edit is still one.
            const bool modified = edit->isModified();
            edit->setText(fixed);
            edit->setModified(modified);
            edit->setCursorPosition(int(fixed.size()));
        }
    });
}

}  // namespace util
