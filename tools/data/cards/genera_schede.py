"""Builds the risk-card catalogue (SCHEDE, SCHEDE_VOCI, SCHEDE_INTEGRATIVE) from the text
sources in sorgenti/.

Usage:
    python3 genera_schede.py            write the three CSV files into data/catalogues/
    python3 genera_schede.py --check    rebuild in memory and fail if the committed files differ
    python3 genera_schede.py --out DIR  write the three files into DIR instead

Standard library only. The output is the same byte for byte on every run.
"""

import argparse
import csv
import io
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
SOURCES = HERE / "sorgenti"
CATALOGUES = HERE.parent.parent.parent / "data" / "catalogues"

# Sections of a card, in the order in which the card report shows them.
SECTIONS = ("effetti", "dispositivi_C", "dispositivi_I", "misure", "protettive")
INTEGRATIVE = "integrative"
MIN_ENTRIES = 3
MIN_CARDS = 90

# Card numbers that every new POS links to all its work phases ("Tutte"): they must be risks that
# exist on every site.
DEFAULT_CARDS = (1, 5, 7, 8, 14, 15, 16, 17, 23, 35, 37, 42, 47, 69, 78, 81)

CARD_RE = re.compile(r"^@\s*(\d+)\s+(\S.*)$")
SECTION_RE = re.compile(r"^([A-Za-z_]+):\s*$")


class SourceError(Exception):
    pass


class Card:
    def __init__(self, number, title, where):
        self.number = number
        self.title = title
        self.where = where
        self.sections = {name: [] for name in SECTIONS}
        self.integrative = []


def parse(path, cards):
    """Reads one source file, appending its cards to `cards`."""
    card = None
    section = None
    for lineno, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        where = f"{path.name}:{lineno}"
        line = raw.rstrip()
        if not line or line.startswith("#"):
            continue
        match = CARD_RE.match(line)
        if match:
            card = Card(int(match.group(1)), match.group(2).strip(), where)
            cards.append(card)
            section = None
            continue
        if card is None:
            raise SourceError(f"{where}: testo prima della prima scheda")
        match = SECTION_RE.match(line)
        if match:
            section = match.group(1)
            if section not in SECTIONS and section != INTEGRATIVE:
                raise SourceError(f"{where}: sezione sconosciuta '{section}'")
            continue
        if section is None:
            raise SourceError(f"{where}: testo fuori da una sezione")
        text = line.strip()
        if section == INTEGRATIVE:
            card.integrative.append(text)
        elif line.startswith("- "):
            card.sections[section].append(text[2:].strip())
        elif raw[:1].isspace() and card.sections[section]:
            card.sections[section][-1] += " " + text  # continuation of the entry above
        else:
            raise SourceError(f"{where}: una voce deve cominciare con '- '")


def check_text(text, where):
    if not text:
        raise SourceError(f"{where}: testo vuoto")
    if any(ord(c) < 32 for c in text):
        raise SourceError(f"{where}: carattere di controllo nel testo")
    if "  " in text:
        raise SourceError(f"{where}: doppio spazio nel testo")
    if re.search(r"\b[EeAaOo]'(?=\s)", text):
        raise SourceError(f"{where}: accento scritto come apostrofo in '{text[:40]}...'")


def validate(cards):
    numbers = [card.number for card in cards]
    seen = set()
    for card in cards:
        if card.number in seen:
            raise SourceError(f"{card.where}: numero di scheda {card.number} ripetuto")
        seen.add(card.number)
        check_text(card.title, card.where)
        for name in SECTIONS:
            entries = card.sections[name]
            if len(entries) < MIN_ENTRIES:
                raise SourceError(
                    f"{card.where}: scheda {card.number}, sezione {name}: "
                    f"{len(entries)} voci, ne servono almeno {MIN_ENTRIES}")
            for entry in entries:
                check_text(entry, f"{card.where} ({name})")
                if entry.endswith((".", ";", ",")):
                    raise SourceError(f"{card.where} ({name}): voce chiusa da punteggiatura: {entry}")
        if card.integrative:
            check_text(" ".join(card.integrative), f"{card.where} (integrative)")
    expected = list(range(1, len(cards) + 1))
    if sorted(numbers) != expected:
        missing = sorted(set(expected) - seen)
        raise SourceError(f"la numerazione deve essere continua da 1: mancano {missing}")
    if len(cards) < MIN_CARDS:
        raise SourceError(f"{len(cards)} schede, ne servono almeno {MIN_CARDS}")
    missing_defaults = [n for n in DEFAULT_CARDS if n not in seen]
    if missing_defaults:
        raise SourceError(f"mancano le schede predefinite {missing_defaults}")
    titles = [card.title.casefold() for card in cards]
    if len(set(titles)) != len(titles):
        raise SourceError("due schede hanno lo stesso titolo")


def to_csv(header, rows):
    buffer = io.StringIO()
    writer = csv.writer(buffer, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
    writer.writerow(header)
    writer.writerows(rows)
    return buffer.getvalue()


def build(cards):
    """Returns {file name: CSV text}. The shipped version of card N has ID = NUM_S = N."""
    cards = sorted(cards, key=lambda card: card.number)
    schede = [(card.number, card.number, card.title) for card in cards]
    voci = []
    integrative = []
    for card in cards:
        for name in SECTIONS:
            for order, text in enumerate(card.sections[name], start=1):
                voci.append((card.number, name, order, text))
        if card.integrative:
            integrative.append((card.number, " ".join(card.integrative)))
    return {
        "SCHEDE.csv": to_csv(("ID", "NUM_S", "Scheda"), schede),
        "SCHEDE_VOCI.csv": to_csv(("ID_SCHEDA", "SEZIONE", "ORDINE", "TESTO"), voci),
        "SCHEDE_INTEGRATIVE.csv": to_csv(("ID_SCHEDA", "INTEGRATIVE"), integrative),
    }


def main(argv):
    parser = argparse.ArgumentParser(description="Genera il catalogo delle schede di rischio.")
    parser.add_argument("--check", action="store_true",
                        help="verifica che i file in data/catalogues siano aggiornati")
    parser.add_argument("--out", type=pathlib.Path, default=CATALOGUES,
                        help="cartella di destinazione (predefinita: data/catalogues)")
    args = parser.parse_args(argv)

    cards = []
    try:
        sources = sorted(SOURCES.glob("*.txt"))
        if not sources:
            raise SourceError(f"nessun file sorgente in {SOURCES.name}/")
        for path in sources:
            parse(path, cards)
        validate(cards)
    except SourceError as error:
        print(f"errore: {error}", file=sys.stderr)
        return 1

    files = build(cards)
    if args.check:
        stale = [name for name, text in files.items()
                 if not (args.out / name).is_file()
                 or (args.out / name).read_text(encoding="utf-8") != text]
        if stale:
            print("da rigenerare: " + ", ".join(stale), file=sys.stderr)
            return 1
        print(f"{len(cards)} schede: file aggiornati")
        return 0

    args.out.mkdir(parents=True, exist_ok=True)
    for name, text in files.items():
        (args.out / name).write_text(text, encoding="utf-8", newline="")
    entries = sum(len(card.sections[name]) for card in cards for name in SECTIONS)
    with_text = sum(1 for card in cards if card.integrative)
    print(f"{len(cards)} schede, {entries} voci, {with_text} testi integrativi")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
