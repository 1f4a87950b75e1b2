/*
 * Builds a QTextDocument from RTF bytes in one pass. Parser walks the bytes, copying the whole
 * group state (character, paragraph and destination) onto a stack at each '{' and restoring it at
 * each '}'. Text is routed by destination: font-table bytes become font names, colour-table
 * entries become colours, list-text groups decide bullets, and body text collects into runs of one
 * character format that a cursor inserts. Each paragraph mark applies the block format read so far
 * and joins bulleted blocks into lists. read checks for the "{\rtf" header and runs the parser
 * with undo turned off.
 */
#include "util/RtfReader.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <climits>
#include <optional>
#include <vector>

namespace util {

namespace {

constexpr int kMaxDepth = 256;  // deeper groups share their parent's state
// Longer control words are still consumed to their last letter but kept truncated, so they match
// no known word.
constexpr int kMaxControlWordLength = 32;
// Digits past the tenth are consumed but not added; ten digits always fit a qint64, and the result
// is later clamped to int.
constexpr int kMaxParameterDigits = 10;
// The \fs value used when no size is given; charFormat halves it, so 24 gives 12.0 points.
constexpr int kDefaultHalfPoints = 24;  // 12 points
constexpr int kMaxUnicodeSkip = 16;
// 1440 twips per inch divided by 96 pixels per inch; for example \li720 becomes a left margin of
// 48 pixels.
constexpr double kTwipsPerPixel = 15.0;  // at 96 dots per inch

const QChar kBullet(0x2022);

// Windows-1252 differs from Latin-1 in 0x80..0x9F; the five unassigned bytes keep their value.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0x80..0x9F are looked up in the table at byte - 0x80; every other byte keeps its own code
// point, so 0x41 stays 'A'.
QChar fromCp1252(uchar byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return QChar(kCp1252High[byte - 0x80]);
    }
    return QChar(byte);
}

// The glyphs of the Symbol and Wingdings fonts that lists use as bullets, by code.
std::optional<QChar> fromSymbolFont(uchar byte) {
    // Any other byte gives nullopt, and the caller then falls back to the Windows-1252 reading of
    // the byte.
    switch (byte) {
        case 0xB7:
            return kBullet;
        case 0xA7:
            return QChar(0x25AA);  // small black square
        case 0xA8:
            return QChar(0x2666);  // black diamond
        case 0xD8:
            return QChar(0x27A2);  // arrowhead
        case 0xFC:
            return QChar(0x2713);  // check mark
        default:
            return std::nullopt;
    }
}

// A list text counts as a bullet only when it is exactly one character of this set, so "1." or
// "a)" never do.
bool isBulletGlyph(const QString& text) {
    static const QString glyphs = QStringLiteral("\u2022\u00B7o\u25AA\u25A0\u25E6-\u2013\u27A2\u2666\u2713");
    return text.size() == 1 && glyphs.contains(text.at(0));
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for anything that is not a hex digit, which readHexEscape uses to reject a malformed
// \' escape.
int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Part of the group state, so a destination set inside a group ends at that group's closing brace.
enum class Destination {
    Body,        // the document's text
    FontTable,   // \fonttbl: font names and character sets
    ColorTable,  // \colortbl: the colours \cf and \highlight refer to
    ListText,    // \pntext, \listtext: the bullet or number of the paragraph
    Numbering,   // \*\pn: how the paragraph is numbered (\pnlvlblt: bulleted)
    Skip,        // anything else that is not text
};

// Set by characterWord, reset by \plain, and turned into a QTextCharFormat by charFormat for each
// piece of body text.
struct CharacterState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int vertical = 0;  // -1 subscript, +1 superscript
    int halfPoints = kDefaultHalfPoints;
    int font = -1;  // -1: the document's default font
    // An index into colors_; 0, an index past the table or an entry without components sets no
    // colour.
    int color = 0;  // 0: automatic
    int highlight = 0;
};

// Set by paragraphWord and reset by \pard; all lengths are twips, converted only when
// applyParagraphFormat runs at the paragraph mark.
struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;  // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    bool listMember = false;  // \lsN: an item of a list of the document's list table
    bool pnBullet = false;    // \*\pn with \pnlvlblt
};

struct State {
    CharacterState chars;
    ParagraphState para;
    Destination destination = Destination::Body;
    bool starred = false;  // the group began with \*: only the next control word may make it known
    int unicodeSkip = 1;
};

// A font-table entry; symbol is set by \fcharset2 or by a name starting with Symbol or Wingdings.
struct Font {
    QString name;
    bool symbol = false;
};

class Parser {
public:
    // Keeps a raw pointer into rtf, so the byte array must outlive run(); start is the offset of
    // the "{\rtf" brace.
    Parser(const QByteArray& rtf, qsizetype start, QTextDocument* document)
        : data_(rtf.constData()), size_(rtf.size()), pos_(start), document_(document), cursor_(document) {}

    void run();

private:
    void openGroup();
    void closeGroup();
    void readControl();
    void readHexEscape();
    void controlSymbol(char symbol);
    void controlWord(const QByteArray& word, bool hasParameter, int parameter);
    bool characterWord(const QByteArray& word, bool hasParameter, int parameter);
    bool paragraphWord(const QByteArray& word, int parameter);
    bool destinationWord(const QByteArray& word);
    void fontTableWord(const QByteArray& word, int parameter);
    void colorTableWord(const QByteArray& word, int parameter);

    bool consumesSkippedCharacter();
    void byteText(uchar byte);
    void emitText(const QString& text);
    void emitBody(const QString& text);
    void beginContent();
    void flushRun();
    void paragraph();
    void applyParagraphFormat();
    void finishListText();
    void commitFont();
    void commitColor();
    void finish();

    bool inSymbolFont() const;
    QTextCharFormat charFormat() const;

    const char* data_;
    qsizetype size_;
    qsizetype pos_;
    QTextDocument* document_;
    QTextCursor cursor_;

    State state_;
    std::vector<State> stack_;
    // Braces opened beyond kMaxDepth; their closing braces only decrement this, so the stack stays
    // balanced.
    int overflowDepth_ = 0;
    // The first '{' is the document's group and is never pushed, so its matching '}' finds the
    // stack empty and ends the parse.
    bool started_ = false;
    bool done_ = false;
    int pendingSkip_ = 0;  // characters still to skip after a \u escape

    QString run_;  // text not yet inserted, all in runFormat_
    QTextCharFormat runFormat_;
    bool paragraphPending_ = false;  // a \par was read; the next text opens a new block
    // The list most recently created; a bulleted block joins it only when the block right before
    // it is already in it.
    QTextList* list_ = nullptr;
    bool listTextSeen_ = false;  // this paragraph had a \pntext or \listtext group
    bool listTextBullet_ = false;
    QString listText_;

    // Set by \deff and used whenever the character state has no font of its own (font -1).
    int defaultFont_ = -1;
    QHash<int, Font> fonts_;
    // Entry being read in the font table; committed at ';', at the next \f, or when the table's
    // group closes.
    int fontNumber_ = -1;
    Font font_;
    // Entry 0 is normally the automatic colour; an entry written as a bare ';' is stored as
    // nullopt.
    QList<std::optional<QColor>> colors_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colorGiven_ = false;
};

// Dispatches each byte; CR, LF and NUL in the source are not text. finish runs even when the data
// ends early or without a closing brace.
void Parser::run() {
    while (pos_ < size_ && !done_) {
        const char c = data_[pos_++];
        switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                readControl();
                break;
            case '\r':
            case '\n':
            case '\0':
                break;
            default:
                if (!consumesSkippedCharacter()) {
                    byteText(static_cast<uchar>(c));
                }
                break;
        }
    }
    finish();
}

void Parser::openGroup() {
    pendingSkip_ = 0;
    if (!started_) {
        started_ = true;  // the document's own group holds the default state
        return;
    }
    if (stack_.size() >= static_cast<size_t>(kMaxDepth)) {
        ++overflowDepth_;
        return;
    }
    stack_.push_back(state_);
}

void Parser::closeGroup() {
    pendingSkip_ = 0;
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    if (stack_.empty()) {
        done_ = true;  // the end of the document; whatever follows is not read
        return;
    }
    // The parent state is restored before the commit and list-text steps, so text emitted by
    // finishListText lands in the parent's destination and format.
    const State closed = state_;
    state_ = stack_.back();
    stack_.pop_back();
    // Commits the last font, whose entry may lack a trailing ';'.
    if (closed.destination == Destination::FontTable) {
        commitFont();
    }
    // Only when leaving list text entirely, so a nested group inside \pntext does not end it
    // early.
    if (closed.destination == Destination::ListText && state_.destination != Destination::ListText) {
        finishListText();
    }
    if (closed.destination == Destination::Numbering && state_.destination != Destination::Numbering) {
        // Carries the \pnlvlblt result out of the {\*\pn} group into the paragraph state;
        // otherwise restoring the parent would discard it.
        state_.para.pnBullet = closed.para.pnBullet;
    }
}

bool Parser::consumesSkippedCharacter() {
    if (pendingSkip_ > 0) {
        --pendingSkip_;
        return true;
    }
    return false;
}

void Parser::readControl() {
    // A backslash as the last byte is ignored.
    if (pos_ >= size_) {
        return;
    }
    const char first = data_[pos_];
    if (!isLetter(first)) {
        ++pos_;
        if (first == '\'') {
            readHexEscape();
        } else if (!consumesSkippedCharacter()) {
            controlSymbol(first);
        }
        return;
    }
    QByteArray word;
    while (pos_ < size_ && isLetter(data_[pos_])) {
        if (word.size() < kMaxControlWordLength) {
            word.append(data_[pos_]);
        }
        ++pos_;
    }
    bool negative = false;
    // A '-' is a sign only when a digit follows, so "\li-360" gives -360 while "\b-" leaves the
    // '-' as text.
    if (pos_ + 1 < size_ && data_[pos_] == '-' && isDigit(data_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    bool hasParameter = false;
    qint64 value = 0;
    int digits = 0;
    while (pos_ < size_ && isDigit(data_[pos_])) {
        if (digits < kMaxParameterDigits) {
            value = value * 10 + (data_[pos_] - '0');
        }
        ++digits;
        ++pos_;
        hasParameter = true;
    }
    if (negative) {
        value = -value;
    }
    // Only one space is the delimiter; a second space is read as text.
    if (pos_ < size_ && data_[pos_] == ' ') {
        ++pos_;  // the delimiter belongs to the control word
    }
    if (word == "bin") {
        // Binary data: skipped in every destination, so that its bytes are never read as RTF.
        if (value > 0) {
            // Clamped so pos_ never passes size_: \bin5 with three bytes left sets pos_ to size_.
            pos_ += qMin<qint64>(value, size_ - pos_);
        }
        return;
    }
    if (consumesSkippedCharacter()) {
        return;
    }
    // A missing parameter reads as 0; an overlong one is clamped, so "\li9999999999" gives
    // INT_MAX.
    controlWord(word, hasParameter, static_cast<int>(qBound(qint64(INT_MIN), value, qint64(INT_MAX))));
}

// Two hex digits form one byte, passed through byteText so the font table, colour table, symbol
// fonts and Windows-1252 all apply to it.
void Parser::readHexEscape() {
    if (pos_ + 1 >= size_) {
        pos_ = size_;
        return;
    }
    const int high = hexValue(data_[pos_]);
    const int low = hexValue(data_[pos_ + 1]);
    if (high < 0 || low < 0) {
        // The \' is dropped and the two characters after it are read again as ordinary input.
        return;  // not an escape: what follows is read as it stands
    }
    pos_ += 2;
    if (!consumesSkippedCharacter()) {
        byteText(static_cast<uchar>(high * 16 + low));
    }
}

void Parser::controlSymbol(char symbol) {
    switch (symbol) {
        case '\\':
        case '{':
        case '}':
            // Escaped braces and backslashes are literal text.
            emitText(QString(QChar::fromLatin1(symbol)));
            break;
        case '~':
            emitText(QString(QChar::Nbsp));
            break;
        case '_':
            // \_ is the non-breaking hyphen, U+2011.
            emitText(QString(QChar(0x2011)));
            break;
        case '*':
            // An ignorable destination: skipped unless it is one this reader knows.
            if (state_.destination != Destination::Skip) {
                state_.destination = Destination::Skip;
                state_.starred = true;
            }
            break;
        case '\r':
        case '\n':
            // A backslash followed by a line break is a paragraph mark, like \par.
            if (state_.destination == Destination::Body) {
                paragraph();
            }
            break;
        default:
            break;  // optional hyphen, formula and index marks
    }
}

void Parser::controlWord(const QByteArray& word, bool hasParameter, int parameter) {
    // Only \pn reopens a starred group; any other word leaves it skipped and is not applied
    // itself.
    if (state_.starred) {
        state_.starred = false;
        if (word == "pn") {
            // {\*\pn ...}: how the paragraph is numbered, read for its bullet.
            state_.destination = Destination::Numbering;
            state_.para.pnBullet = false;
        }
        return;
    }
    switch (state_.destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            fontTableWord(word, parameter);
            return;
        case Destination::ColorTable:
            colorTableWord(word, parameter);
            return;
        case Destination::Numbering:
            // Only level words matter here: \pnlvlblt means bulleted and every other \pnlvl...
            // word means not bulleted.
            if (word == "pnlvlblt") {
                state_.para.pnBullet = true;
            } else if (word.startsWith("pnlvl")) {
                state_.para.pnBullet = false;
            }
            return;
        case Destination::Body:
        case Destination::ListText:
            break;
    }
    // Short-circuit order: a destination word is checked first, then character, then paragraph
    // words.
    if (destinationWord(word) || characterWord(word, hasParameter, parameter) || paragraphWord(word, parameter)) {
        return;
    }
    if (word == "u") {
        // A 16-bit code, written signed by most writers, then its fallback characters to skip.
        const int code = parameter < 0 ? parameter + 65536 : parameter;
        if (code > 0 && code <= 0xFFFF) {
            emitText(QString(QChar(static_cast<char16_t>(code))));
        }
        // The fallback count is set even when the code was rejected, so the fallback text is still
        // skipped.
        pendingSkip_ = state_.unicodeSkip;
    } else if (word == "uc") {
        state_.unicodeSkip = qBound(0, parameter, kMaxUnicodeSkip);
    } else if (word == "deff") {
        defaultFont_ = parameter;
    } else if (word == "tab" || word == "cell" || word == "nestcell") {
        emitText(QStringLiteral("\t"));
    } else if (word == "line") {
        emitText(QString(QChar::LineSeparator));
    } else if (word == "bullet") {
        emitText(QString(kBullet));
    } else if (word == "emdash") {
        emitText(QString(QChar(0x2014)));
    } else if (word == "endash") {
        emitText(QString(QChar(0x2013)));
    } else if (word == "lquote") {
        emitText(QString(QChar(0x2018)));
    } else if (word == "rquote") {
        emitText(QString(QChar(0x2019)));
    } else if (word == "ldblquote") {
        emitText(QString(QChar(0x201C)));
    } else if (word == "rdblquote") {
        emitText(QString(QChar(0x201D)));
    } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
        emitText(QStringLiteral(" "));
    }
    // Any other control word is ignored.
}

// Changes the current group's destination, the group that the word opens, so it ends at that
// group's '}'.
bool Parser::destinationWord(const QByteArray& word) {
    static const QList<QByteArray> skipped = {"stylesheet",
                                              "info",
                                              "pict",
                                              "header",
                                              "headerl",
                                              "headerr",
                                              "headerf",
                                              "footer",
                                              "footerl",
                                              "footerr",
                                              "footerf",
                                              "footnote",
                                              "object",
                                              "objdata",
                                              "fldinst",
                                              "themedata",
                                              "xmlnstbl",
                                              "listtable",
                                              "rsidtbl",
                                              "listoverridetable",
                                              "generator",
                                              "filetbl",
                                              "revtbl",
                                              "pgdsctbl",
                                              "nonshppict",
                                              "shpinst",
                                              "latentstyles",
                                              "datastore",
                                              "annotation",
                                              "atnauthor",
                                              "atnid",
                                              "bkmkstart",
                                              "bkmkend",
                                              "docvar",
                                              "template",
                                              "userprops",
                                              "colorschememapping"};
    // Drops any partly read font, so the table starts clean.
    if (word == "fonttbl") {
        state_.destination = Destination::FontTable;
        fontNumber_ = -1;
        font_ = {};
    } else if (word == "colortbl") {
        state_.destination = Destination::ColorTable;
        colors_.clear();
        red_ = green_ = blue_ = 0;
        colorGiven_ = false;
    } else if (word == "pntext" || word == "listtext") {
        // List text starts only from the body; elsewhere the word is still taken as known and
        // changes nothing.
        if (state_.destination == Destination::Body) {
            state_.destination = Destination::ListText;
            listText_.clear();
        }
    } else if (skipped.contains(word)) {
        state_.destination = Destination::Skip;
    } else {
        return false;
    }
    return true;
}

bool Parser::characterWord(const QByteArray& word, bool hasParameter, int parameter) {
    CharacterState& chars = state_.chars;
    // A toggle without parameter or with a nonzero one turns the property on; "\b0" turns bold
    // off.
    const bool on = !hasParameter || parameter != 0;
    static const QList<QByteArray> underlines = {"ul",      "uld",        "uldash", "uldashd",  "uldashdd",
                                                 "uldb",    "ulth",       "ulw",    "ulwave",   "ulldash",
                                                 "ulhwave", "ululdbwave", "ulthd",  "ulthdash", "ulthldash"};
    if (word == "plain") {
        // Resets every character property, including the font to -1 (the document's default).
        chars = CharacterState{};
    } else if (word == "b") {
        chars.bold = on;
    } else if (word == "i") {
        chars.italic = on;
    } else if (underlines.contains(word)) {
        chars.underline = on;
    } else if (word == "ulnone") {
        chars.underline = false;
    } else if (word == "strike" || word == "striked") {
        chars.strike = on;
    } else if (word == "v") {
        chars.hidden = on;
    } else if (word == "sub") {
        chars.vertical = -1;
    } else if (word == "super") {
        chars.vertical = 1;
    } else if (word == "nosupersub") {
        chars.vertical = 0;
    } else if (word == "fs") {
        // Sizes 1..3276 half points are taken; \fs0, negative or larger values keep the current
        // size; \fs alone restores 24.
        if (parameter > 0 && parameter <= 3276) {
            chars.halfPoints = parameter;
        } else if (!hasParameter) {
            chars.halfPoints = kDefaultHalfPoints;
        }
    } else if (word == "f") {
        // The number is not checked here; a font missing from the table just sets no family in
        // charFormat.
        chars.font = parameter;
    } else if (word == "cf") {
        chars.color = parameter;
    } else if (word == "highlight" || word == "cb") {
        // \cb is taken the same way as \highlight.
        chars.highlight = parameter;
    } else {
        return false;
    }
    return true;
}

bool Parser::paragraphWord(const QByteArray& word, int parameter) {
    ParagraphState& para = state_.para;
    if (word == "par" || word == "sect" || word == "page" || word == "row") {
        // Outside the body a paragraph mark is consumed and ignored.
        if (state_.destination == Destination::Body) {
            paragraph();
        }
    } else if (word == "pard") {
        // Resets alignment, indents, spacing and both list flags, but not the destination.
        para = ParagraphState{};
    } else if (word == "ql") {
        para.alignment = Qt::AlignLeft;
    } else if (word == "qr") {
        para.alignment = Qt::AlignRight;
    } else if (word == "qc") {
        para.alignment = Qt::AlignHCenter;
    } else if (word == "qj") {
        para.alignment = Qt::AlignJustify;
    } else if (word == "li") {
        para.leftIndent = parameter;
    } else if (word == "ri") {
        para.rightIndent = parameter;
    } else if (word == "fi") {
        para.firstIndent = parameter;
    } else if (word == "sb") {
        para.spaceBefore = parameter;
    } else if (word == "sa") {
        para.spaceAfter = parameter;
    } else if (word == "ls") {
        // \ls0 or \ls without a number means the paragraph is not a list item.
        para.listMember = parameter > 0;
    } else {
        return false;
    }
    return true;
}

void Parser::fontTableWord(const QByteArray& word, int parameter) {
    // Each \fN starts a new entry and commits the previous one, so entries survive a missing ';'.
    if (word == "f") {
        commitFont();
        fontNumber_ = parameter;
    } else if (word == "fcharset") {
        // Character set 2 marks a symbol font; once set, the flag stays for the entry.
        font_.symbol = font_.symbol || parameter == 2;
    }
}

void Parser::colorTableWord(const QByteArray& word, int parameter) {
    // Components are clamped to 0..255; any other word neither sets a component nor marks the
    // entry as given.
    const int component = qBound(0, parameter, 255);
    if (word == "red") {
        red_ = component;
    } else if (word == "green") {
        green_ = component;
    } else if (word == "blue") {
        blue_ = component;
    } else {
        return;
    }
    colorGiven_ = true;
}

void Parser::commitFont() {
    // Entries without a font number are dropped; a later entry with the same number replaces the
    // earlier one.
    if (fontNumber_ >= 0) {
        font_.name = font_.name.trimmed();
        if (font_.name.startsWith(QStringLiteral("Symbol"), Qt::CaseInsensitive) ||
            font_.name.startsWith(QStringLiteral("Wingdings"), Qt::CaseInsensitive)) {
            font_.symbol = true;
        }
        fonts_.insert(fontNumber_, font_);
    }
    fontNumber_ = -1;
    font_ = {};
}

void Parser::commitColor() {
    // "{\colortbl;\red255\green0\blue0;}" gives [nullopt, red], so \cf1 is red and \cf0 sets no
    // colour.
    colors_.append(colorGiven_ ? std::optional<QColor>(QColor(red_, green_, blue_)) : std::nullopt);
    red_ = green_ = blue_ = 0;
    colorGiven_ = false;
}

bool Parser::inSymbolFont() const {
    // Same font choice as charFormat: the group's font, else the \deff font.
    const int font = state_.chars.font >= 0 ? state_.chars.font : defaultFont_;
    const auto it = fonts_.constFind(font);
    return it != fonts_.constEnd() && it->symbol;
}

void Parser::byteText(uchar byte) {
    switch (state_.destination) {
        case Destination::FontTable:
            // Bytes before ';' form the font name; in the colour table only ';' counts.
            if (byte == ';') {
                commitFont();
            } else if (fontNumber_ >= 0) {
                font_.name.append(fromCp1252(byte));
            }
            return;
        case Destination::ColorTable:
            if (byte == ';') {
                commitColor();
            }
            return;
        case Destination::Body:
        case Destination::ListText:
            break;
        case Destination::Numbering:
        case Destination::Skip:
            return;
    }
    // Control bytes other than tab are dropped.
    if (byte < 0x20 && byte != '\t') {
        return;
    }
    if (inSymbolFont()) {
        // Bytes without a symbol mapping fall through to the Windows-1252 reading.
        if (const std::optional<QChar> glyph = fromSymbolFont(byte)) {
            emitText(QString(*glyph));
            return;
        }
    }
    emitText(QString(fromCp1252(byte)));
}

void Parser::emitText(const QString& text) {
    switch (state_.destination) {
        case Destination::Body:
            emitBody(text);
            break;
        case Destination::ListText:
            listText_.append(text);
            break;
        case Destination::FontTable:
            if (fontNumber_ >= 0) {
                font_.name.append(text);
            }
            break;
        case Destination::ColorTable:
        case Destination::Numbering:
        case Destination::Skip:
            break;
    }
}

void Parser::emitBody(const QString& text) {
    // Hidden text (\v) is dropped here, before any block is opened for it.
    if (state_.chars.hidden) {
        return;
    }
    QString shown = text;
    // Symbol fonts reached through \u use the private-use range U+F000..U+F0FF.
    if (shown.size() == 1 && shown.at(0).unicode() >= 0xF000 && shown.at(0).unicode() <= 0xF0FF) {
        // The low byte selects the symbol glyph: 0xF0B7 becomes a bullet; an unmapped code is kept
        // as it is.
        if (const std::optional<QChar> glyph = fromSymbolFont(static_cast<uchar>(shown.at(0).unicode() & 0xFF))) {
            shown = QString(*glyph);
        }
    }
    // A pending paragraph opens its block before the format is compared, so the first run of the
    // new block starts clean.
    beginContent();
    const QTextCharFormat format = charFormat();
    // A run is inserted only when the format changes or a paragraph ends, so characters of one
    // format go in with a single insertText.
    if (!run_.isEmpty() && format != runFormat_) {
        flushRun();
    }
    runFormat_ = format;
    run_.append(shown);
}

void Parser::beginContent() {
    // The new block is inserted only when content follows, so a final \par leaves no empty block
    // at the end.
    if (paragraphPending_) {
        paragraphPending_ = false;
        cursor_.insertBlock(QTextBlockFormat(), charFormat());
    }
}

void Parser::flushRun() {
    if (!run_.isEmpty()) {
        cursor_.insertText(run_, runFormat_);
        run_.clear();
    }
}

void Parser::paragraph() {
    // If a paragraph was already pending, this opens its block empty, so "\par\par" gives an empty
    // paragraph.
    beginContent();  // two marks in a row make an empty paragraph
    flushRun();
    // The format comes from the state at the mark and goes to the cursor's current block, the one
    // this mark ends.
    applyParagraphFormat();
    paragraphPending_ = true;
}

void Parser::applyParagraphFormat() {
    const ParagraphState& para = state_.para;
    // A list-text group decides on its own: "{\pntext 1.\tab}" is not a bullet, while a single
    // bullet glyph is; without one, \ls or \pnlvlblt decide.
    const bool bullet = listTextSeen_ ? listTextBullet_ : (para.listMember || para.pnBullet);
    QTextBlockFormat format;
    format.setAlignment(para.alignment);
    // Bulleted blocks take their indentation from the list, so the RTF left and first-line indents
    // are not applied.
    if (!bullet) {
        format.setLeftMargin(para.leftIndent / kTwipsPerPixel);
        format.setTextIndent(para.firstIndent / kTwipsPerPixel);
    }
    format.setRightMargin(para.rightIndent / kTwipsPerPixel);
    format.setTopMargin(para.spaceBefore / kTwipsPerPixel);
    format.setBottomMargin(para.spaceAfter / kTwipsPerPixel);
    cursor_.setBlockFormat(format);
    if (bullet) {
        const QTextBlock block = cursor_.block();
        const QTextBlock previous = block.previous();
        // A new disc list starts unless the previous block already belongs to the current list.
        if (list_ && previous.isValid() && previous.textList() == list_) {
            list_->add(block);
        } else {
            QTextListFormat listFormat;
            listFormat.setStyle(QTextListFormat::ListDisc);
            listFormat.setIndent(1);
            list_ = cursor_.createList(listFormat);
        }
    }
    // List-text results apply to one paragraph only.
    listTextSeen_ = false;
    listTextBullet_ = false;
}

void Parser::finishListText() {
    listTextSeen_ = true;
    QString glyph = listText_;
    // Tabs and surrounding spaces are removed only for the bullet test; a number is emitted with
    // its original text.
    glyph.remove(QLatin1Char('\t'));
    glyph = glyph.trimmed();
    listTextBullet_ = isBulletGlyph(glyph);
    if (!listTextBullet_ && !glyph.isEmpty()) {
        // State is already the parent's here, so the number gets the paragraph's character format.
        emitBody(listText_);  // a number or a letter: kept as text
    }
    listText_.clear();
}

void Parser::finish() {
    // When a paragraph is pending, the last block was already formatted at its mark; otherwise the
    // remaining run is inserted and a non-empty last block gets its format.
    if (!paragraphPending_) {
        flushRun();
        if (!cursor_.block().text().isEmpty()) {
            applyParagraphFormat();
        }
    }
}

// Builds the whole format each time so emitBody can compare it with the run's. Symbol fonts never
// set a family, since their glyphs are already mapped to Unicode.
QTextCharFormat Parser::charFormat() const {
    const CharacterState& chars = state_.chars;
    QTextCharFormat format;
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontUnderline(chars.underline);
    format.setFontStrikeOut(chars.strike);
    format.setFontPointSize(chars.halfPoints / 2.0);
    if (chars.vertical != 0) {
        format.setVerticalAlignment(chars.vertical < 0 ? QTextCharFormat::AlignSubScript
                                                       : QTextCharFormat::AlignSuperScript);
    }
    const int font = chars.font >= 0 ? chars.font : defaultFont_;
    const auto it = fonts_.constFind(font);
    if (it != fonts_.constEnd() && !it->symbol && !it->name.isEmpty()) {
        format.setFontFamilies({it->name});
    }
    // Index 0, an index past the table or an entry without components leaves the foreground unset.
    if (chars.color > 0 && chars.color < colors_.size() && colors_.at(chars.color)) {
        format.setForeground(*colors_.at(chars.color));
    }
    if (chars.highlight > 0 && chars.highlight < colors_.size() && colors_.at(chars.highlight)) {
        format.setBackground(*colors_.at(chars.highlight));
    }
    return format;
}

}  // namespace

// Returns false for a null document or a missing header; the document is cleared before the header
// check, so a rejected input still leaves it empty.
bool RtfReader::read(const QByteArray& rtf, QTextDocument* document) {
    if (!document) {
        return false;
    }
    document->clear();
    qsizetype start = 0;
    // A UTF-8 byte order mark, then leading whitespace, is skipped before the header.
    if (rtf.startsWith("\xEF\xBB\xBF")) {
        start = 3;
    }
    while (start < rtf.size() &&
           (rtf.at(start) == ' ' || rtf.at(start) == '\t' || rtf.at(start) == '\r' || rtf.at(start) == '\n')) {
        ++start;
    }
    // Only "{\rtf" is compared; the version number after it is not checked.
    if (rtf.mid(start, 5) != "{\\rtf") {
        return false;
    }
    const bool undo = document->isUndoRedoEnabled();
    // Undo is off while the parser inserts, so the import is not recorded as undoable edits; the
    // earlier setting is restored afterwards.
    document->setUndoRedoEnabled(false);
    Parser(rtf, start, document).run();
    document->setUndoRedoEnabled(undo);
    return true;
}

bool RtfReader::readFile(const QString& path, QTextDocument* document) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable file also leaves the document empty, as a rejected input does in read.
        if (document) {
            document->clear();
        }
        return false;
    }
    return read(file.readAll(), document);
}

}  // namespace util
