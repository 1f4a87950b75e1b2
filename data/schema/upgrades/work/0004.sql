-- Version 4: what a safety officer records of a hazardous substance beyond its phrases, and the
-- figures behind the noise and vibration bands of a POS.

-- CLP label and safety data sheet of a substance: the GHS pictograms ("GHS02 GHS07", codes
-- separated by blanks), the signal word ("Pericolo", "Attenzione" or Null), the personal
-- protective equipment the data sheet requires (section 8), and the file name of the data sheet
-- kept in the data root's folder "SchedeSicurezza".
ALTER TABLE SOSTANZEPER ADD COLUMN PITTOGRAMMI TEXT COLLATE NOCASE;
ALTER TABLE SOSTANZEPER ADD COLUMN AVVERTENZA TEXT COLLATE NOCASE;
ALTER TABLE SOSTANZEPER ADD COLUMN DPI TEXT COLLATE NOCASE;
ALTER TABLE SOSTANZEPER ADD COLUMN SCHEDA_SICUREZZA TEXT COLLATE NOCASE;

-- The work phases of a POS (POS_ATTIVITA rows) in which a substance of the POS is used.
CREATE TABLE POS_SOSTANZEPER_FASI (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS      INTEGER,
    id_S        INTEGER,              -- SOSTANZEPER.ID_S
    ID_ATTIVITA INTEGER               -- POS_ATTIVITA.ID
);
CREATE INDEX idx_POS_SOSTANZEPER_FASI_ID_POS ON POS_SOSTANZEPER_FASI (ID_POS, id_S);

-- Daily noise exposure of a job role as computed from its activities (dB(A)) and the highest
-- C-weighted peak (dB(C)); Null when the band was set without the computation.
ALTER TABLE POS_ACUSTICA ADD COLUMN LEX_8H REAL;
ALTER TABLE POS_ACUSTICA ADD COLUMN PICCO REAL;

-- The activities (or machines, id_a from ATTREZZATURE) a job role of a POS is exposed to noise
-- in: A-weighted equivalent level, hours a day, C-weighted peak.
CREATE TABLE POS_ACUSTICA_VOCI (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS      INTEGER,
    MANSIONE    TEXT COLLATE NOCASE,
    DESCRIZIONE TEXT COLLATE NOCASE,
    id_a        INTEGER,
    LAEQ        REAL,
    ORE         REAL,
    PICCO       REAL
);
CREATE INDEX idx_POS_ACUSTICA_VOCI_ID_POS ON POS_ACUSTICA_VOCI (ID_POS, MANSIONE);

-- Daily vibration exposure A(8) of a job role, hand-arm and whole-body (m/s2).
ALTER TABLE POS_vibrazioni ADD COLUMN A8_HAV REAL;
ALTER TABLE POS_vibrazioni ADD COLUMN A8_WBV REAL;

-- The tools and machines a job role of a POS is exposed to vibration by: SISTEMA "HAV" with the
-- vibration total value AHV, or "WBV" with the three frequency-weighted axes AWX, AWY, AWZ; hours
-- a day.
CREATE TABLE POS_VIBRAZIONI_VOCI (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS      INTEGER,
    MANSIONE    TEXT COLLATE NOCASE,
    SISTEMA     TEXT COLLATE NOCASE,
    DESCRIZIONE TEXT COLLATE NOCASE,
    id_a        INTEGER,
    AHV         REAL,
    AWX         REAL,
    AWY         REAL,
    AWZ         REAL,
    ORE         REAL
);
CREATE INDEX idx_POS_VIBRAZIONI_VOCI_ID_POS ON POS_VIBRAZIONI_VOCI (ID_POS, MANSIONE);
