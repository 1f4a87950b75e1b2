-- Work database (dbase/dblavori.qmt): works, POS documents, registries and catalogues.
--
-- Conventions:
--   * names are matched without regard to case, as every query of the program assumes;
--   * every text column compares without regard to case (COLLATE NOCASE), and so do the
--     indexes on text columns;
--   * booleans are INTEGER holding -1 (true) or 0 (false); a Null flag is read as "not false";
--   * dates are TEXT holding ISO YYYY-MM-DD;
--   * autoincrement keys are INTEGER PRIMARY KEY AUTOINCREMENT, assigned by the engine;
--   * the engine enforces no relations: the program removes dependent rows itself;
--   * an empty text field is stored as a single blank " "; readers treat "" and " " alike.
-- Plain SQLite 3.15 dialect, one statement after another.

-- ---------------------------------------------------------------------------------------------
-- Works and POS
-- ---------------------------------------------------------------------------------------------

-- One row per work (lavoro). Cod_Lavoro is the 8-character work code: the firm's 2-character
-- prefix (ANAAZIENDE.COD_LAVORI), 2 digits of year, ".", 3 digits of sequence number.
CREATE TABLE generali (
    Cod_Lavoro  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,  -- 8 characters
    Descrizione TEXT COLLATE NOCASE,                       -- at most 50 characters
    Cod_cli     INTEGER,                                   -- ANACLIENTI.COD_CLI
    Oggetto     TEXT COLLATE NOCASE,                       -- at most 255 characters
    Indirizzo   TEXT COLLATE NOCASE,
    CAP         TEXT COLLATE NOCASE,
    Comune      TEXT COLLATE NOCASE,
    Provincia   TEXT COLLATE NOCASE,
    Data_Inizio TEXT,                                      -- date: start of works
    Addetti_n   TEXT COLLATE NOCASE,                       -- written as " ", never read
    LISTINO     TEXT COLLATE NOCASE                        -- price-list reference of the cost estimate
);
CREATE INDEX idx_generali_Cod_cli ON generali (Cod_cli);

-- One row per POS, one POS per work (pos = generali.Cod_Lavoro). Firm and client are named by
-- their RAG_SOCIALE. Every table below that hangs on a POS holds its idpos.
CREATE TABLE POS (
    idpos                   INTEGER PRIMARY KEY AUTOINCREMENT,
    pos                     TEXT COLLATE NOCASE,  -- work code, 8 characters
    azienda                 TEXT COLLATE NOCASE,  -- ANAAZIENDE.RAG_SOCIALE
    committente             TEXT COLLATE NOCASE,  -- ANACLIENTI.RAG_SOCIALE
    DataR                   TEXT,                 -- date: POS drawn up on
    Telefono                TEXT COLLATE NOCASE,  -- telephone and fax of the site
    Coordinatore            TEXT COLLATE NOCASE,  -- safety coordinator, design phase
    CoordinatoreE           TEXT COLLATE NOCASE,  -- safety coordinator, execution phase
    Istat                   TEXT COLLATE NOCASE,
    Rls                     TEXT COLLATE NOCASE,
    RSPP                    TEXT COLLATE NOCASE,
    Medico                  TEXT COLLATE NOCASE,
    Turno1                  TEXT COLLATE NOCASE,
    Turno2                  TEXT COLLATE NOCASE,
    Turno3                  TEXT COLLATE NOCASE,
    Turnon                  TEXT COLLATE NOCASE,  -- night shift
    procedure1              TEXT COLLATE NOCASE,  -- sentence of the chosen procedures option
    procedure2              INTEGER,              -- chosen procedures option: 3, 4 or 5
    Rischio_rumore          TEXT COLLATE NOCASE,  -- noise risk assessed by
    Rischio_data            TEXT,                 -- date: noise risk assessed on
    Rischio_vibrazione      TEXT COLLATE NOCASE,  -- vibration risk assessed by
    Rischio_vibrazione_data TEXT                  -- date: vibration risk assessed on
);
CREATE INDEX idx_POS_pos ON POS (pos COLLATE NOCASE);

-- Activities done on the site by the firm (NUM "1", "2", ...) or by the self-employed
-- (NUM "a" to "z"); NUM is text and sorts as text.
CREATE TABLE POS_ATTIVITA (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS      INTEGER,              -- POS.idpos
    ID_ATTIVITA INTEGER,              -- ATTIVITA.ID
    NUM         TEXT COLLATE NOCASE
);
CREATE INDEX idx_POS_ATTIVITA_ID_POS ON POS_ATTIVITA (ID_POS);

-- The twelve particular risks of each side (cod_at 1 firm, 2 self-employed), each present or not.
CREATE TABLE POS_ATTIVITA_RISCHIO (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS      INTEGER,
    cod_at      INTEGER,              -- 1 firm, 2 self-employed
    num         TEXT COLLATE NOCASE,  -- "1A", "1B", "2A", "2B", "3" ... "10"
    Descrizione TEXT COLLATE NOCASE,
    presente    INTEGER DEFAULT 0     -- boolean
);
CREATE INDEX idx_POS_ATTIVITA_RISCHIO_ID_POS ON POS_ATTIVITA_RISCHIO (ID_POS, cod_at);

-- Site activities of a POS.
CREATE TABLE POS_ATTIVITA_CANTIERE (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS      INTEGER,
    ID_ATTIVITA INTEGER               -- ATTIVITA_CANTIERE.id
);
CREATE INDEX idx_POS_ATTIVITA_CANTIERE_ID_POS ON POS_ATTIVITA_CANTIERE (ID_POS);

-- Risk cards of a POS and the work phases each concerns: "Tutte", "Nessuna" (card left out of
-- the printed cards) or the NUM values of the chosen activities joined by ", ".
CREATE TABLE POS_SCHEDE_LAVORAZIONI (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_SCHEDA   INTEGER,              -- SCHEDE.ID
    ID_POS      INTEGER,
    Lavorazioni TEXT COLLATE NOCASE
);
CREATE INDEX idx_POS_SCHEDE_LAVORAZIONI_ID_POS ON POS_SCHEDE_LAVORAZIONI (ID_POS, ID_SCHEDA);

-- Activities chosen for a card that concerns only some phases of the POS (no key).
CREATE TABLE POS_SCHEDE (
    ID_SCHEDA      INTEGER,           -- SCHEDE.ID
    ID_POS         INTEGER,
    ID_Lavorazione INTEGER            -- POS_ATTIVITA.ID
);
CREATE INDEX idx_POS_SCHEDE_ID_POS ON POS_SCHEDE (ID_POS, ID_SCHEDA);

-- Workers on the site with the job role they hold there (a QUALIFICA.QUALIFICA name).
CREATE TABLE POS_DIPENDENTI (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS      INTEGER,
    CODICE_PERS INTEGER,              -- ANAPERSONALE.CODICE_PERS
    COD_Q       TEXT COLLATE NOCASE   -- QUALIFICA.QUALIFICA
);
CREATE INDEX idx_POS_DIPENDENTI_ID_POS ON POS_DIPENDENTI (ID_POS);
CREATE INDEX idx_POS_DIPENDENTI_CODICE_PERS ON POS_DIPENDENTI (CODICE_PERS);

-- Self-employed subcontractors on the site, named by ANAFORNITORI.RAG_SOCIALE.
CREATE TABLE POS_AUTONOMI (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS      INTEGER,
    RAG_SOCIALE TEXT COLLATE NOCASE
);
CREATE INDEX idx_POS_AUTONOMI_ID_POS ON POS_AUTONOMI (ID_POS);

-- Emergency and prevention staff of a POS; Cod_I is the squad ("Addetti SPP",
-- "Addetti Squadra Gestione Energenze Antincendio", "Addetti Squadra Gestione Energenze Pronto Soccorso").
CREATE TABLE POS_ADDETTI (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    id_pos      INTEGER,
    CODICE_PERS INTEGER,              -- ANAPERSONALE.CODICE_PERS
    Cod_I       TEXT COLLATE NOCASE
);
CREATE INDEX idx_POS_ADDETTI_id_pos ON POS_ADDETTI (id_pos);
CREATE INDEX idx_POS_ADDETTI_CODICE_PERS ON POS_ADDETTI (CODICE_PERS);

-- Provisional works, machines and installations used on the site. The POS column is IDPOS here.
CREATE TABLE POS_ATTREZZATURE (
    ID    INTEGER PRIMARY KEY AUTOINCREMENT,
    IDPOS INTEGER,                    -- POS.idpos
    id_a  INTEGER                     -- ATTREZZATURE.id_a
);
CREATE INDEX idx_POS_ATTREZZATURE_IDPOS ON POS_ATTREZZATURE (IDPOS);

-- Hazardous substances used on the site (no key).
CREATE TABLE POS_SOSTANZEPER (
    ID_POS INTEGER,
    id_S   INTEGER                    -- SOSTANZEPER.ID_S
);
CREATE INDEX idx_POS_SOSTANZEPER_ID_POS ON POS_SOSTANZEPER (ID_POS);

-- Noise exposure band per job role of the POS's workers; FASCIA is Null until assessed.
CREATE TABLE POS_ACUSTICA (
    id       INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS   INTEGER,
    MANSIONE TEXT COLLATE NOCASE,     -- job role
    FASCIA   TEXT COLLATE NOCASE      -- "Fascia1 - Basso" ... "Fascia4 - Oltre i limiti"
);
CREATE INDEX idx_POS_ACUSTICA_ID_POS ON POS_ACUSTICA (ID_POS);

-- Vibration exposure bands per job role: hand-arm (HAV) and whole-body (WBV).
CREATE TABLE POS_vibrazioni (
    id       INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS   INTEGER,
    MANSIONE TEXT COLLATE NOCASE,
    FASCIA_A TEXT COLLATE NOCASE,     -- hand-arm band
    FASCIA_B TEXT COLLATE NOCASE      -- whole-body band
);
CREATE INDEX idx_POS_vibrazioni_ID_POS ON POS_vibrazioni (ID_POS);

-- Complementary or detailed procedures of a POS.
CREATE TABLE POS_PROCEDURE (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS       INTEGER,
    ID_PROCEDURA INTEGER              -- PROCEDURE.id
);
CREATE INDEX idx_POS_PROCEDURE_ID_POS ON POS_PROCEDURE (ID_POS);

-- Attachments of a POS; the mandatory ones join every new POS.
CREATE TABLE POS_ALLEGATI (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS      INTEGER,
    ID_ALLEGATO INTEGER               -- ALLEGATI.ID
);
CREATE INDEX idx_POS_ALLEGATI_ID_POS ON POS_ALLEGATI (ID_POS);

-- Legacy table: emptied together with its POS, otherwise unused.
CREATE TABLE pos_operazioni (
    id_pos INTEGER
);
CREATE INDEX idx_pos_operazioni_id_pos ON pos_operazioni (id_pos);

-- Scratch table of the POS print: duties of every person of the POS, emptied and refilled at
-- every print.
CREATE TABLE MANSIONI_STAMPA (
    cognomenome TEXT COLLATE NOCASE,  -- surname, blank, first name
    Qualifica   TEXT COLLATE NOCASE,
    Descrizione TEXT COLLATE NOCASE   -- one duty
);

-- ---------------------------------------------------------------------------------------------
-- Registries
-- ---------------------------------------------------------------------------------------------

-- The firm. A deleted firm keeps its row with eliminato set. COD_LAVORI is the 2-character
-- work-code prefix, unique among firms (checked by the firm window).
CREATE TABLE ANAAZIENDE (
    COD_AZIENDA      INTEGER PRIMARY KEY AUTOINCREMENT,
    RAG_SOCIALE      TEXT COLLATE NOCASE,
    COD_LAVORI       TEXT COLLATE NOCASE,  -- exactly 2 characters
    COD_TIPOLOGIA    TEXT COLLATE NOCASE,  -- a typology's description, not its number
    COD_FISCALE      TEXT COLLATE NOCASE,
    PART_IVA         TEXT COLLATE NOCASE,
    Anno             TEXT COLLATE NOCASE,  -- year of foundation
    Settore          TEXT COLLATE NOCASE,
    Titolare         TEXT COLLATE NOCASE,  -- owner, required to print a POS
    rapp_leg         TEXT COLLATE NOCASE,  -- legal representative
    info             TEXT COLLATE NOCASE,
    Istat            TEXT COLLATE NOCASE,
    RSPP             TEXT COLLATE NOCASE,
    Rls              TEXT COLLATE NOCASE,
    Medico           TEXT COLLATE NOCASE,
    certiq           TEXT COLLATE NOCASE,  -- quality certification
    certia           TEXT COLLATE NOCASE,  -- environmental certification
    certisgsl        TEXT COLLATE NOCASE,  -- safety management system
    certisoa         TEXT COLLATE NOCASE,  -- SOA
    COD_PROVINCIA    TEXT COLLATE NOCASE,  -- legal seat
    COD_COMUNE       TEXT COLLATE NOCASE,
    VIA              TEXT COLLATE NOCASE,
    CAP              TEXT COLLATE NOCASE,
    COD_PROVINCIA2   TEXT COLLATE NOCASE,  -- operating seat
    COD_COMUNE2      TEXT COLLATE NOCASE,
    VIA2             TEXT COLLATE NOCASE,
    CAP2             TEXT COLLATE NOCASE,
    N_TEL_1          TEXT COLLATE NOCASE,
    N_TEL_2          TEXT COLLATE NOCASE,
    N_FAX_1          TEXT COLLATE NOCASE,
    N_FAX_2          TEXT COLLATE NOCASE,
    EMAIL_1          TEXT COLLATE NOCASE,
    EMAIL_2          TEXT COLLATE NOCASE,
    SITO_WEB         TEXT COLLATE NOCASE,
    immaginedir      TEXT COLLATE NOCASE,  -- folder of the logo file, with its trailing separator
    Immagine         TEXT COLLATE NOCASE,  -- logo file name
    CCIAA            TEXT COLLATE NOCASE,  -- chamber of commerce number (kept, not shown)
    COD_TRIBUNALE    TEXT COLLATE NOCASE,  -- court register number (kept, not shown)
    ALBO_COSTRUTTORI TEXT COLLATE NOCASE,  -- builders' register number (kept, not shown)
    eliminato        INTEGER DEFAULT 0     -- boolean: deleted mark
);
CREATE INDEX idx_ANAAZIENDE_RAG_SOCIALE ON ANAAZIENDE (RAG_SOCIALE COLLATE NOCASE);
CREATE INDEX idx_ANAAZIENDE_COD_LAVORI ON ANAAZIENDE (COD_LAVORI COLLATE NOCASE);

-- Bank accounts of the firm.
CREATE TABLE Associa_Banche (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_AZIENDA INTEGER,              -- ANAAZIENDE.COD_AZIENDA
    ID_BANCA    TEXT COLLATE NOCASE,  -- the account's name typed by the user
    ABI         TEXT COLLATE NOCASE,
    CAB         TEXT COLLATE NOCASE,
    NUM_CONTO   TEXT COLLATE NOCASE,
    BANCA       TEXT COLLATE NOCASE,
    SPORTELLO   TEXT COLLATE NOCASE,
    COMUNE      TEXT COLLATE NOCASE,
    PROVINCIA   TEXT COLLATE NOCASE,
    CAP         TEXT COLLATE NOCASE
);
CREATE INDEX idx_Associa_Banche_COD_AZIENDA ON Associa_Banche (COD_AZIENDA);

-- Clients (committenti) of the works. A deleted client keeps its row with eliminato set.
-- Two bank slots, suffixes 0 and 1; NUM_CONTO0/1 hold the whole bank coordinate text
-- (country code, CIN, ABI, CAB and account number at fixed positions).
CREATE TABLE ANACLIENTI (
    COD_CLI       INTEGER PRIMARY KEY AUTOINCREMENT,
    eliminato     INTEGER DEFAULT 0,     -- boolean: deleted mark
    RAG_SOCIALE   TEXT COLLATE NOCASE,
    COD_TIPOLOGIA TEXT COLLATE NOCASE,   -- a typology's description
    COD_FISCALE   TEXT COLLATE NOCASE,
    PART_IVA      TEXT COLLATE NOCASE,
    VIA           TEXT COLLATE NOCASE,
    COD_COMUNE    TEXT COLLATE NOCASE,
    COD_PROVINCIA TEXT COLLATE NOCASE,
    CAP           TEXT COLLATE NOCASE,
    N_TEL_1       TEXT COLLATE NOCASE,
    N_TEL_2       TEXT COLLATE NOCASE,
    N_FAX_1       TEXT COLLATE NOCASE,
    N_FAX_2       TEXT COLLATE NOCASE,
    EMAIL_1       TEXT COLLATE NOCASE,
    EMAIL_2       TEXT COLLATE NOCASE,
    SITO_WEB      TEXT COLLATE NOCASE,
    ABI0          TEXT COLLATE NOCASE,
    CAB0          TEXT COLLATE NOCASE,
    NUM_CONTO0    TEXT COLLATE NOCASE,
    BANCA0        TEXT COLLATE NOCASE,
    SPORTELLO0    TEXT COLLATE NOCASE,
    COMUNE_B0     TEXT COLLATE NOCASE,
    CAP_B0        TEXT COLLATE NOCASE,
    PROV_B0       TEXT COLLATE NOCASE,
    ABI1          TEXT COLLATE NOCASE,
    CAB1          TEXT COLLATE NOCASE,
    NUM_CONTO1    TEXT COLLATE NOCASE,
    BANCA1        TEXT COLLATE NOCASE,
    SPORTELLO1    TEXT COLLATE NOCASE,
    COMUNE_B1     TEXT COLLATE NOCASE,
    CAP_B1        TEXT COLLATE NOCASE,
    PROV_B1       TEXT COLLATE NOCASE
);
CREATE INDEX idx_ANACLIENTI_RAG_SOCIALE ON ANACLIENTI (RAG_SOCIALE COLLATE NOCASE);

-- Self-employed subcontractors (lavoratori autonomi). Deleted rows are removed. Same identity,
-- address, contact and bank slots as ANACLIENTI, but NUM_CONTO0/1 hold the account number alone.
CREATE TABLE ANAFORNITORI (
    cod_For       INTEGER PRIMARY KEY AUTOINCREMENT,
    eliminato     INTEGER DEFAULT 0,     -- boolean
    RAG_SOCIALE   TEXT COLLATE NOCASE,
    qualifica     TEXT COLLATE NOCASE,   -- trade
    COD_TIPOLOGIA TEXT COLLATE NOCASE,
    COD_FISCALE   TEXT COLLATE NOCASE,
    PART_IVA      TEXT COLLATE NOCASE,
    VIA           TEXT COLLATE NOCASE,
    COD_COMUNE    TEXT COLLATE NOCASE,
    COD_PROVINCIA TEXT COLLATE NOCASE,
    CAP           TEXT COLLATE NOCASE,
    N_TEL_1       TEXT COLLATE NOCASE,
    N_TEL_2       TEXT COLLATE NOCASE,
    N_FAX_1       TEXT COLLATE NOCASE,
    N_FAX_2       TEXT COLLATE NOCASE,
    EMAIL_1       TEXT COLLATE NOCASE,
    EMAIL_2       TEXT COLLATE NOCASE,
    SITO_WEB      TEXT COLLATE NOCASE,
    ABI0          TEXT COLLATE NOCASE,
    CAB0          TEXT COLLATE NOCASE,
    NUM_CONTO0    TEXT COLLATE NOCASE,
    BANCA0        TEXT COLLATE NOCASE,
    SPORTELLO0    TEXT COLLATE NOCASE,
    COMUNE_B0     TEXT COLLATE NOCASE,
    CAP_B0        TEXT COLLATE NOCASE,
    PROV_B0       TEXT COLLATE NOCASE,
    ABI1          TEXT COLLATE NOCASE,
    CAB1          TEXT COLLATE NOCASE,
    NUM_CONTO1    TEXT COLLATE NOCASE,
    BANCA1        TEXT COLLATE NOCASE,
    SPORTELLO1    TEXT COLLATE NOCASE,
    COMUNE_B1     TEXT COLLATE NOCASE,
    CAP_B1        TEXT COLLATE NOCASE,
    PROV_B1       TEXT COLLATE NOCASE,
    CLASSE        TEXT COLLATE NOCASE,   -- merit class
    INDICE        TEXT COLLATE NOCASE,   -- IQF index
    NOTE          TEXT COLLATE NOCASE,
    A             INTEGER DEFAULT 0,     -- boolean, shown as "MP"
    B             INTEGER DEFAULT 0,     -- boolean, shown as "SE"
    C             INTEGER DEFAULT 0,     -- boolean, shown as "SB"
    storico       INTEGER DEFAULT 0,     -- boolean
    LaData        TEXT                   -- date of qualification, may be Null
);
CREATE INDEX idx_ANAFORNITORI_RAG_SOCIALE ON ANAFORNITORI (RAG_SOCIALE COLLATE NOCASE);

-- Typologies of firms, clients and subcontractors. The registries store the description; a new
-- row gets the list's count + 1 as its code.
CREATE TABLE TIPOLOGIE (
    COD_TIPOLOGIA INTEGER,
    DESCRIZIONE   TEXT COLLATE NOCASE
);

-- Workers of the firm. DATA_CESSAZIONE holds the end of employment (a far-future date when none).
-- The columns from LIBRETTO on are carried by the worker window without being shown.
CREATE TABLE ANAPERSONALE (
    CODICE_PERS     INTEGER PRIMARY KEY AUTOINCREMENT,
    MATRICOLA       TEXT COLLATE NOCASE,  -- staff number, required
    COGNOME         TEXT COLLATE NOCASE,
    NOME            TEXT COLLATE NOCASE,
    DATA_NASCITA    TEXT,                 -- date or Null
    LUOGO_p         TEXT COLLATE NOCASE,  -- province of birth
    LUOGO           TEXT COLLATE NOCASE,  -- comune of birth
    COD_FISCALE     TEXT COLLATE NOCASE,
    PROV            TEXT COLLATE NOCASE,  -- residence
    COMUNE          TEXT COLLATE NOCASE,
    VIA             TEXT COLLATE NOCASE,
    CAP             TEXT COLLATE NOCASE,
    TEL1            TEXT COLLATE NOCASE,
    CELLULARE       TEXT COLLATE NOCASE,
    TIT_STUDIO      TEXT COLLATE NOCASE,  -- a Titolo value
    DATA_ASSUNZIONE TEXT,                 -- date or Null
    DATA_CESSAZIONE TEXT,                 -- date: end of employment
    ID_Q            INTEGER,              -- QUALIFICA.ID_Q
    ASSUNZIONE      TEXT COLLATE NOCASE,  -- an assunzione value
    moglie          INTEGER DEFAULT 0,    -- boolean: spouse is a dependant
    FIGLI1          TEXT COLLATE NOCASE,  -- dependent children
    FIGLI2          TEXT COLLATE NOCASE,  -- children under three
    SCARPE          TEXT COLLATE NOCASE,
    PANTALONI       TEXT COLLATE NOCASE,
    CAMICIE         TEXT COLLATE NOCASE,
    MAGLIETTE       TEXT COLLATE NOCASE,
    SALOPETTE       TEXT COLLATE NOCASE,
    MAGLIONI        TEXT COLLATE NOCASE,  -- glove size
    LIBRETTO        TEXT COLLATE NOCASE,  -- work-booklet number
    data_rilascio   TEXT,                 -- date: booklet issued on
    DATA_L          TEXT,                 -- date, read only
    COMUNE_L        TEXT COLLATE NOCASE,
    PROV_L          TEXT COLLATE NOCASE,
    PROTOCOLLO      TEXT COLLATE NOCASE,
    data_protocollo TEXT,                 -- date
    UFFICIO         TEXT COLLATE NOCASE,  -- an Ufficio value
    ANZIANITA       TEXT COLLATE NOCASE,  -- seniority steps
    CONFERMA        INTEGER DEFAULT 0,    -- boolean: confirmed
    LIVELLO         TEXT COLLATE NOCASE,  -- contract level
    costo           TEXT COLLATE NOCASE   -- hourly cost, as typed
);
CREATE INDEX idx_ANAPERSONALE_COGNOME ON ANAPERSONALE (COGNOME COLLATE NOCASE, NOME COLLATE NOCASE);
CREATE INDEX idx_ANAPERSONALE_ID_Q ON ANAPERSONALE (ID_Q);

-- Training courses attended by workers; the distinct subjects of all rows form the course catalogue.
CREATE TABLE FORMAZIONE (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    codice_pers  INTEGER,              -- ANAPERSONALE.CODICE_PERS
    Argomento    TEXT COLLATE NOCASE,  -- subject
    Contenuti    TEXT COLLATE NOCASE,  -- kind of course
    Abilitazione TEXT COLLATE NOCASE,  -- qualification obtained
    data_corso   TEXT                  -- date of the course
);
CREATE INDEX idx_FORMAZIONE_codice_pers ON FORMAZIONE (codice_pers);

-- Personal protective equipment (DPI) handed to workers; the distinct (DPI, PROTEZIONE, USO)
-- triples of all rows form the DPI catalogue. PROTEZIONE may hold "XX" for a decibel value.
CREATE TABLE PROTEZIONE (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    codice_pers INTEGER,               -- ANAPERSONALE.CODICE_PERS
    DPI         TEXT COLLATE NOCASE,
    PROTEZIONE  TEXT COLLATE NOCASE,
    USO         TEXT COLLATE NOCASE,   -- several lines
    data_dpi    TEXT                   -- date of hand-over
);
CREATE INDEX idx_PROTEZIONE_codice_pers ON PROTEZIONE (codice_pers);

-- Learnt list of hiring types of the worker window; a new row gets the list's count + 1.
CREATE TABLE assunzione (
    ID         INTEGER,
    assunzione TEXT COLLATE NOCASE
);

-- Learnt list of education titles of the worker window; a new row gets the list's count + 1.
CREATE TABLE Titolo (
    ID     INTEGER,
    Titolo TEXT COLLATE NOCASE
);

-- Learnt list of employment offices of the worker window; a new row gets the list's count + 1.
CREATE TABLE Ufficio (
    ID      INTEGER,
    Ufficio TEXT COLLATE NOCASE
);

-- Equipment: provisional works (COD_A 1), equipment (2), vehicles (3), operating machines (4)
-- and installations (5); Tipologia holds the typology's name.
CREATE TABLE ATTREZZATURE (
    id_a         INTEGER PRIMARY KEY AUTOINCREMENT,
    Attrezzatura TEXT COLLATE NOCASE,
    Marca        TEXT COLLATE NOCASE,
    Modello      TEXT COLLATE NOCASE,  -- model, serial number or number plate
    Tipologia    TEXT COLLATE NOCASE,
    COD_A        INTEGER
);
CREATE INDEX idx_ATTREZZATURE_COD_A ON ATTREZZATURE (COD_A);

-- Hazardous substances and preparations used by the firm.
CREATE TABLE SOSTANZEPER (
    ID_S       INTEGER PRIMARY KEY AUTOINCREMENT,
    SOSTANZA   TEXT COLLATE NOCASE,
    tipologia  TEXT COLLATE NOCASE,
    PRODUTTORE TEXT COLLATE NOCASE
);

-- Catalogue of hazard phrases: R and S phrases, H statements and P statements. A text may hold
-- "..." to be completed; a completed phrase is added as a new row with the same family and code.
CREATE TABLE FRASI_RISCHIO (
    ID_F        INTEGER PRIMARY KEY AUTOINCREMENT,
    TIPO_F      TEXT COLLATE NOCASE,  -- "Frasi R", "Frasi S", "Frasi H - ...", "Consigli P - ..."
    COD_F       TEXT COLLATE NOCASE,  -- phrase code
    DESCRIZIONE TEXT COLLATE NOCASE
);

-- Phrases attached to a substance.
CREATE TABLE SOSTANZEPER_FRASI (
    Id   INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_S INTEGER,                     -- SOSTANZEPER.ID_S
    ID_F INTEGER                      -- FRASI_RISCHIO.ID_F
);
CREATE INDEX idx_SOSTANZEPER_FRASI_ID_S ON SOSTANZEPER_FRASI (ID_S);

-- ---------------------------------------------------------------------------------------------
-- Catalogues (shipped content; users add rows to some of them)
-- ---------------------------------------------------------------------------------------------

-- Job roles. MANSIONE is the role's level ("Liv1", "Liv2", "Liv3") and the duty group described
-- in MANSIONI. Roles added by the user get "Liv3".
CREATE TABLE QUALIFICA (
    ID_Q      INTEGER PRIMARY KEY AUTOINCREMENT,
    QUALIFICA TEXT COLLATE NOCASE,
    MANSIONE  TEXT COLLATE NOCASE
);
CREATE INDEX idx_QUALIFICA_QUALIFICA ON QUALIFICA (QUALIFICA COLLATE NOCASE);

-- Duties of each role group (a level or "RSPP", "RLS", "AI", "PS"), one duty per row, in id order.
CREATE TABLE MANSIONI (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    MANSIONE    TEXT COLLATE NOCASE,
    DESCRIZIONE TEXT COLLATE NOCASE
);
CREATE INDEX idx_MANSIONI_MANSIONE ON MANSIONI (MANSIONE COLLATE NOCASE);

-- Activities: COD_AT 1 activities of firms, 2 of the self-employed.
CREATE TABLE ATTIVITA (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    ATTIVITA TEXT COLLATE NOCASE,
    COD_AT   INTEGER
);

-- Site activities, grouped by type.
CREATE TABLE ATTIVITA_CANTIERE (
    id       INTEGER PRIMARY KEY AUTOINCREMENT,
    Tipo     TEXT COLLATE NOCASE,
    Attivita TEXT COLLATE NOCASE
);

-- Complementary procedures, grouped by type.
CREATE TABLE "PROCEDURE" (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    Tipo        TEXT COLLATE NOCASE,
    "procedure" TEXT COLLATE NOCASE
);

-- Attachments of a POS; obbligatorio 1 for the mandatory ones (joined to every new POS), 0 for
-- optional ones. tipo is "b" for entries added from the POS window.
CREATE TABLE ALLEGATI (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    tipo         TEXT COLLATE NOCASE,
    Allegato     TEXT COLLATE NOCASE,
    obbligatorio INTEGER DEFAULT 0
);

-- Risk cards. A card may have several versions: rows with the same NUM_S and title, the one with
-- the highest ID being current.
CREATE TABLE SCHEDE (
    ID     INTEGER PRIMARY KEY AUTOINCREMENT,
    NUM_S  INTEGER,                   -- card number
    Scheda TEXT COLLATE NOCASE        -- title
);
CREATE INDEX idx_SCHEDE_NUM_S ON SCHEDE (NUM_S);

-- Supplementary text of a card version (no key).
CREATE TABLE SCHEDE_INTEGRATIVE (
    ID_SCHEDA   INTEGER,              -- SCHEDE.ID
    INTEGRATIVE TEXT COLLATE NOCASE
);
CREATE INDEX idx_SCHEDE_INTEGRATIVE_ID_SCHEDA ON SCHEDE_INTEGRATIVE (ID_SCHEDA);

-- Content of a card version, by section: "effetti" (risks and their effects), "dispositivi_C"
-- (collective protection), "dispositivi_I" (personal protective equipment), "misure" (preventive
-- measures and procedures), "protettive" (protective measures and operator instructions).
-- ORDINE orders the entries within a section (1, 2, 3, ...). A new card version copies its rows.
CREATE TABLE SCHEDE_VOCI (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_SCHEDA INTEGER,                -- SCHEDE.ID
    SEZIONE   TEXT COLLATE NOCASE,
    ORDINE    INTEGER,
    TESTO     TEXT COLLATE NOCASE
);
CREATE INDEX idx_SCHEDE_VOCI_ID_SCHEDA ON SCHEDE_VOCI (ID_SCHEDA, SEZIONE COLLATE NOCASE, ORDINE);
