#pragma once

#include <QString>

namespace store {

// The part of a hazard phrase that the safety data sheet has to fill in: the three dots "..." of
// the R and S phrases, or a bracketed instruction of the official H and P texts ("<indicare la via
// di esposizione ...>"). A phrase is linked to a substance only once none is left.
struct PhraseGap {
    int start = -1;  // position of the first gap; -1 when the text is complete
    int length = 0;

    bool found() const { return start >= 0; }

    // The first gap of the text, reading from its start.
    static PhraseGap first(const QString& text);
    static bool isComplete(const QString& text) { return !first(text).found(); }
};

}  // namespace store
