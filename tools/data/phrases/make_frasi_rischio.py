#!/usr/bin/env python3
"""Build data/catalogues/FRASI_RISCHIO.csv from the hazard phrase files of TeX Live's mhchem bundle.

Sources (Debian package texlive-science):
  - hpstatement-it.inc.sty: H, EUH and P statements of Regulation (EC) No 1272/2008 (CLP) in their
    official Italian wording, with every amendment the file carries.
  - rsphrase.sty: R and S phrases of Directive 67/548/EEC (Annexes III and IV) in Italian; the
    phrases that ask the supplier for a detail are replaced below by their official wording.

Only the Python 3 standard library is used. Run with --help for the options.
"""

import argparse
import csv
import io
import os
import re
import subprocess
import sys
import unicodedata

FAMILY_R = "Frasi R"
FAMILY_S = "Frasi S"
FAMILY_H = "Frasi H - Indicazioni di Pericolo"
FAMILY_P = "Consigli P - Consigli di Prudenza"

HP_FILE = "hpstatement-it.inc.sty"
RS_FILE = "rsphrase.sty"

# Official Italian wording (Directive 67/548/EEC, Annex IV as amended by Directive 2001/59/EC) of the
# S phrases whose text in rsphrase.sty takes a parameter or differs from the official one. The "..."
# marks the detail that the supplier writes on the label and in section 15 of the safety data sheet.
S_OFFICIAL = {
    "S5": "Conservare sotto ... (liquido appropriato da indicarsi da parte del fabbricante)",
    "S6": "Conservare sotto ... (gas inerte da indicarsi da parte del fabbricante)",
    "S14": "Conservare lontano da ... (sostanze incompatibili da precisare da parte del produttore)",
    "S23": "Non respirare i gas/fumi/vapori/aerosoli [termine(i) appropriato(i) da precisare da parte del "
    "produttore]",
    "S28": "In caso di contatto con la pelle lavarsi immediatamente ed abbondantemente con ... (prodotti "
    "idonei da indicarsi da parte del fabbricante)",
    "S40": "Per pulire il pavimento e gli oggetti contaminati da questo prodotto, usare ... (da precisare da "
    "parte del produttore)",
    "S42": "Durante le fumigazioni/polverizzazioni usare un apparecchio respiratorio adatto [termine(i) "
    "appropriato(i) da precisare da parte del produttore]",
    "S43": "In caso di incendio usare ... (mezzi estinguenti idonei da indicarsi da parte del fabbricante. Se "
    "l'acqua aumenta il rischio precisare \"Non usare acqua\")",
    "S47": "Conservare a temperatura non superiore a ... °C (da precisare da parte del fabbricante)",
    "S48": "Mantenere umido con ... (mezzo appropriato da precisare da parte del fabbricante)",
    "S50": "Non mescolare con ... (da specificare da parte del fabbricante)",
    "S59": "Richiedere informazioni al produttore/fornitore per il recupero/riciclaggio",
    "S3/9/14": "Conservare in luogo fresco e ben ventilato lontano da ... (materiali incompatibili da precisare "
    "da parte del fabbricante)",
    "S3/9/14/49": "Conservare soltanto nel contenitore originale in luogo fresco e ben ventilato lontano da ... "
    "(materiali incompatibili da precisare da parte del fabbricante)",
    "S3/14": "Conservare in luogo fresco lontano da ... (materiali incompatibili da precisare da parte del "
    "fabbricante)",
    "S7/47": "Tenere il recipiente ben chiuso e a temperatura non superiore a ... °C (da precisare da parte del "
    "fabbricante)",
    "S27/28": "In caso di contatto con la pelle, togliersi di dosso immediatamente gli indumenti contaminati e "
    "lavarsi immediatamente e abbondantemente con ... (prodotti idonei da indicarsi da parte del fabbricante)",
    "S47/49": "Conservare soltanto nel contenitore originale a temperatura non superiore a ... °C (da precisare "
    "da parte del fabbricante)",
}

# The completed forms of S23 and S42 as they appear on labels (the official phrase with the term chosen by
# the supplier); shipped as further rows of the same code, after the official phrase.
S_COMPLETED = {
    "S23": ["S23.1", "S23.2", "S23.3", "S23.4"],  # taken from rsphrase.sty: gas, fumi, vapori, aerosoli
    "S42": [
        "Durante le fumigazioni usare un apparecchio respiratorio adatto",
        "Durante le polverizzazioni usare un apparecchio respiratorio adatto",
    ],
}

# Slips of the Italian H/P file corrected to the official wording (code: [(as in the file, official)]).
HP_FIXES = {
    "P413": [("°C/°F", "°C/... °F")],
}

# Expected sizes of the catalogue built from texlive-science 2022.20230122 (mhchem hpstatement
# 2021-12-31, rsphrase 2011-06-03). A different package version may change them: --check reports it.
EXPECTED = {FAMILY_R: 123, FAMILY_S: 79, FAMILY_H: 119, FAMILY_P: 146}


def locate(name, given):
    """Path of a TeX file: as given, else from the installed texlive-science package, else kpsewhich."""
    if given:
        return given
    try:
        out = subprocess.run(["dpkg", "-L", "texlive-science"], capture_output=True, text=True, check=True).stdout
        for line in out.splitlines():
            if line.endswith("/" + name):
                return line
    except (OSError, subprocess.CalledProcessError):
        pass
    try:
        out = subprocess.run(["kpsewhich", name], capture_output=True, text=True, check=True).stdout.strip()
        if out:
            return out
    except (OSError, subprocess.CalledProcessError):
        pass
    sys.exit(f"{name} not found: install texlive-science (apt-get install texlive-science) or pass its path")


def group(s, i):
    """Return (content, index after) of the brace group that starts at s[i] == '{'."""
    if s[i] != "{":
        raise ValueError(f"expected '{{' at {i}: {s[i:i + 40]!r}")
    depth = 0
    for j in range(i, len(s)):
        if s[j] == "{":
            depth += 1
        elif s[j] == "}":
            depth -= 1
            if depth == 0:
                return s[i + 1 : j], j + 1
    raise ValueError(f"unbalanced group at {i}")


ACCENTS = {"`": "\u0300", "'": "\u0301", "^": "\u0302", '"': "\u0308", "~": "\u0303"}


def tex_to_text(s):
    """Plain text of a phrase written in TeX."""
    s = s.replace("\\noexpand", "")
    s = s.replace("\\hskip\\z@skip", "")
    s = re.sub(r"\\mhchem@rs@hyphhere\s*", "", s)
    s = s.replace("\\,/\\,", "/")
    s = re.sub(r"\\ce\{([^{}]*)\}", r"\1", s)
    s = re.sub(r"\\textellipsis(\{\})?", "...", s)
    s = re.sub(r"\\textdegree(\{\})? ?", "°", s)
    s = re.sub(r"\\textless(\{\})?", "<", s)
    s = re.sub(r"\\textgreater(\{\})?", ">", s)

    def accent(m):
        return unicodedata.normalize("NFC", m.group(2) + ACCENTS[m.group(1)])

    s = re.sub(r"\\([`'^\"~])\{?([A-Za-z])\}?", accent, s)
    s = s.replace("\\-", "")
    s = s.replace("\\,", " ")
    s = s.replace("---", "-").replace("--", "-")  # the official texts write a plain dash: "... - Non fumare"
    s = s.replace("~", " ")
    s = s.replace("{", "").replace("}", "")
    # the official texts put a blank before every "<indicare ...>" instruction and around the "..." that
    # stands for a word ("Utilizzare ... per estinguere."); the file sometimes leaves them out
    s = re.sub(r"(?<=\S)<", " <", s)
    s = s.replace("....", "...")
    s = re.sub(r"(?<=[^\W\d_])\.\.\.", " ...", s)
    s = re.sub(r"\.\.\.(?=[^\W\d_])", "... ", s)
    return re.sub(r"\s+", " ", s).strip()


def code_to_text(s):
    return tex_to_text(s).replace(" ", "")


def strip_comments(src):
    """Remove TeX comments (an unescaped % up to the end of the line and the next line's indentation)."""
    return re.sub(r"(?<!\\)%[^\n]*\n[ \t]*", "", src)


def read_hp(path):
    """[(code, text)] in file order: the latest non-empty wording of every statement number."""
    src = strip_comments(open(path, encoding="utf-8").read())
    rows = []
    marker = "\\tl_gset:cn{g__mhchem_hp_it_"
    pos = 0
    while True:
        i = src.find(marker, pos)
        if i < 0:
            break
        key, j = group(src, i + len("\\tl_gset:cn"))
        body, pos = group(src, j)
        key = key[len("g__mhchem_hp_it_") : -len("_tl")]
        # "-0": the statement without arguments; a "." marks a variant the Italian file does not translate
        if not key.endswith("-0") or "." in key:
            continue
        code, k = group(body, 0)
        rest, _ = group(body, k)
        texts = []  # newest wording first: each version holds the older ones in its third argument
        while True:
            m = re.match(r"\s*\\__mhchem_hp_s:nnn", rest)
            if not m:
                break
            k = m.end()
            _date, k = group(rest, k)
            text, k = group(rest, k)
            texts.append(text)
            older, _ = group(rest, k)
            rest = older
        texts = [t for t in texts if t.strip() and "\\msg_error" not in t]
        if not texts:
            continue
        code, text = code_to_text(code), tex_to_text(texts[0])
        for wrong, right in HP_FIXES.get(code, []):
            if wrong not in text:
                sys.exit(f"{code}: expected {wrong!r} in {text!r}; check HP_FIXES against this package version")
            text = text.replace(wrong, right)
        rows.append((code, text))
    return rows


def read_rs(path):
    """{code: text} and the code order of the Italian R and S phrases of rsphrase.sty."""
    src = strip_comments(open(path, encoding="utf-8").read())
    start = src.index("\\newcommand{\\mhchem@rs@data@italian}")
    end = src.index("\\newcommand", start + 10)
    block = src[start:end]
    order, texts = [], {}
    for m in re.finditer(r"\\mhchem@rs@ii(?:\[[^\]]*\])?\{#2\}", block):
        code, k = group(block, m.end())
        text, _ = group(block, k)
        order.append(code)
        texts[code] = text
    return order, texts


def build(hp_path, rs_path):
    rows = []
    order, texts = read_rs(rs_path)
    for family, letter in ((FAMILY_R, "R"), (FAMILY_S, "S")):
        for code in order:
            if not code.startswith(letter) or "." in code:
                continue
            if code in S_OFFICIAL:
                text = S_OFFICIAL[code]
            else:
                if "#1" in texts[code]:
                    sys.exit(f"{code}: the phrase takes a parameter and has no official wording in S_OFFICIAL")
                text = tex_to_text(texts[code])
            rows.append((family, code, text))
            for extra in S_COMPLETED.get(code, []):
                rows.append((family, code, tex_to_text(texts[extra]) if extra in texts else extra))
    for code, text in read_hp(hp_path):
        rows.append((FAMILY_P if code.startswith("P") else FAMILY_H, code, text))
    return rows


def to_csv(rows):
    out = io.StringIO()
    w = csv.writer(out, lineterminator="\n")
    w.writerow(["TIPO_F", "COD_F", "DESCRIZIONE"])
    w.writerows(rows)
    return out.getvalue()


def check(rows):
    """Problems found in the rows: empty texts, TeX left over, unexpected family sizes or codes."""
    problems = []
    counts = {}
    seen = set()
    for family, code, text in rows:
        counts[family] = counts.get(family, 0) + 1
        if not text:
            problems.append(f"{code}: empty text")
        if re.search(r"[\\{}#~$^]|\s{2}|``|''", text + code):
            problems.append(f"{code}: TeX left in {text!r}")
        if (family, code, text) in seen:
            problems.append(f"{code}: duplicate row")
        seen.add((family, code, text))
        pattern = {
            FAMILY_R: r"R\d+(/\d+)*",
            FAMILY_S: r"S\d+(/\d+)*",
            FAMILY_H: r"(EU)?H\d{3}[A-Za-z]{0,2}(\+H\d{3})*",
            FAMILY_P: r"P\d{3}(\+P\d{3})*(\[\+P\d{3}\])?",
        }[family]
        if not re.fullmatch(pattern, code):
            problems.append(f"{code}: unexpected code in {family}")
    for family, n in EXPECTED.items():
        if counts.get(family, 0) != n:
            problems.append(f"{family}: {counts.get(family, 0)} rows, {n} expected")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "..", "data", "catalogues", "FRASI_RISCHIO.csv"))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("-o", "--output", default=default_out, help="CSV to write (default: the repository catalogue)")
    ap.add_argument("--hp", help="path of " + HP_FILE + " (default: found through dpkg or kpsewhich)")
    ap.add_argument("--rs", help="path of " + RS_FILE + " (default: found through dpkg or kpsewhich)")
    ap.add_argument("--check", action="store_true", help="compare with the existing CSV instead of writing it")
    args = ap.parse_args()

    rows = build(locate(HP_FILE, args.hp), locate(RS_FILE, args.rs))
    problems = check(rows)
    for p in problems:
        print("problem:", p, file=sys.stderr)
    text = to_csv(rows)
    if args.check:
        current = open(args.output, encoding="utf-8").read() if os.path.exists(args.output) else ""
        if current != text:
            problems.append(f"{args.output} differs from the regenerated catalogue")
            print("problem:", problems[-1], file=sys.stderr)
    else:
        with open(args.output, "w", encoding="utf-8", newline="") as f:
            f.write(text)
    counts = {}
    for family, _, _ in rows:
        counts[family] = counts.get(family, 0) + 1
    for family in (FAMILY_R, FAMILY_S, FAMILY_H, FAMILY_P):
        print(f"{family}: {counts.get(family, 0)}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
