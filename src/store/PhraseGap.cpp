#include "store/PhraseGap.h"

namespace store {

PhraseGap PhraseGap::first(const QString& text) {
    PhraseGap gap;
    const int dots = static_cast<int>(text.indexOf(QLatin1String("...")));
    if (dots >= 0) {
        gap = {dots, 3};
    }
    // An instruction in angle brackets, closed; a lone "<" (as in "< 5 °C") is text.
    const int open = static_cast<int>(text.indexOf(u'<'));
    if (open >= 0 && (dots < 0 || open < dots)) {
        const int close = static_cast<int>(text.indexOf(u'>', open + 1));
        if (close > open + 1 && text.at(open + 1).isLetter()) {
            gap = {open, close - open + 1};
        }
    }
    return gap;
}

}  // namespace store
