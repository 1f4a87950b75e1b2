-- Version 7: what a site coordinator checks in a POS beyond the general data: the firm's role on
-- the site, the PSC the POS refers to, how long the firm works there, the emergency numbers and the
-- nearest emergency room, the site layout drawing, and the duties of each role on this site. All of
-- it belongs to one site: a POS made from another does not take it over.

-- One row per POS. RUOLO_IMPRESA: "Impresa affidataria", "Impresa esecutrice" or "Impresa
-- subappaltatrice"; IMPRESA_AFFIDATARIA: the lead contractor when it is not the firm. PSC_ACCETTATO:
-- -1 accepted, 0 not accepted, Null not stated. DATA_FINE: expected end of the firm's work; DURATA:
-- its length as the contract gives it ("120 giorni naturali e consecutivi").
CREATE TABLE POS_CANTIERE (
    ID                        INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS                    INTEGER UNIQUE,
    RUOLO_IMPRESA             TEXT COLLATE NOCASE,
    IMPRESA_AFFIDATARIA       TEXT COLLATE NOCASE,
    PSC_TITOLO                TEXT COLLATE NOCASE,
    PSC_DATA                  TEXT,
    PSC_ACCETTATO             INTEGER,
    PSC_INTEGRAZIONI          TEXT COLLATE NOCASE,
    DATA_FINE                 TEXT,
    DURATA                    TEXT COLLATE NOCASE,
    PRONTO_SOCCORSO           TEXT COLLATE NOCASE,
    PRONTO_SOCCORSO_INDIRIZZO TEXT COLLATE NOCASE,
    PRONTO_SOCCORSO_PERCORSO  TEXT COLLATE NOCASE,
    PLANIMETRIA_TITOLO        TEXT COLLATE NOCASE
);

-- The emergency numbers printed with the POS, in the order they were entered.
CREATE TABLE POS_NUMERI_EMERGENZA (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS   INTEGER,
    SERVIZIO TEXT COLLATE NOCASE,
    NUMERO   TEXT COLLATE NOCASE
);
CREATE INDEX idx_POS_NUMERI_EMERGENZA_ID_POS ON POS_NUMERI_EMERGENZA (ID_POS);

-- Every POS has the single European emergency number 112 (Directive (EU) 2018/1972, art. 109).
INSERT INTO POS_NUMERI_EMERGENZA (ID_POS, SERVIZIO, NUMERO)
SELECT idpos, 'Numero unico di emergenza europeo', '112' FROM POS ORDER BY idpos;

-- Duties of a role on this site, beside the duties the law gives it (MANSIONI). QUALIFICA is a job
-- role of the POS's workers, or "RSPP", "RLS", "Antincendio", "Primo Soccorso".
CREATE TABLE POS_COMPITI_CANTIERE (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS    INTEGER,
    QUALIFICA TEXT COLLATE NOCASE,
    COMPITI   TEXT COLLATE NOCASE
);
CREATE INDEX idx_POS_COMPITI_CANTIERE_ID_POS ON POS_COMPITI_CANTIERE (ID_POS);

-- The site layout drawing: the file itself (a picture or a PDF), kept in the database so that it
-- travels with the POS in a backup and to another machine. NOME_FILE is the name it had.
CREATE TABLE POS_PLANIMETRIA (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS    INTEGER UNIQUE,
    NOME_FILE TEXT COLLATE NOCASE,
    DATI      BLOB
);
